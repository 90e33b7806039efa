#include "solver/BaseSolvers.h"

#include "solver/Scripts.h"

namespace kelmar {

// Each base solver is the one-letter script: the classical formulas where
// they hold every digit, the exact ones elsewhere (RunScript).
int Solve1(TElementTable& t) {
    return RunScript("1", t);
}

int Solve3(TElementTable& t) {
    return RunScript("3", t);
}

int Solve5(TElementTable& t) {
    return RunScript("5", t);
}

} // namespace kelmar
