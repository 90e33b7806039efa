// Installing a resolution type (the selector's change handler).
#include "problem/Problem.h"

namespace kelmar {

void ApplyResolutionType(TProblem& p, TProblemUi& ui, const TTypeFetch& fetch) {
    ResetProblem(p, ui);
    for (int k = 0; k < ElementCount; ++k) {
        p.Entered[k] = false;
        p.Labels[k].clear();
        p.Complement[k] = false;
    }
    p.AngleSign = {0, 0, 0};
    ui.SetInfoText("");

    // A fault of fetch leaves here: the problem is reset and the type cleared,
    // while the captions of the previous type and SignMode stay.
    const std::optional<TResolutionType> t = fetch();
    if (t) {
        p.Labels = t->Labels;
        p.Complement = t->Complement;
        p.AngleSign = t->AngleSign;
        p.SignMode = t->SignMode;
        ui.SetInfoText(t->InfoText);
    } else {
        ui.ShowError(std::string(TypeNotFoundMessage));
    }
    for (int k = 0; k < ElementCount; ++k)
        ui.SetCaption(k, p.Labels[k]);
}

} // namespace kelmar
