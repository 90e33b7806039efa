// The spherical triangle solver: element table, transforms, base solvers and
// solution scripts. Holds no state: every call works on the table it is given.
#pragma once

#include "solver/ArithmeticFault.h"
#include "solver/BaseSolvers.h"
#include "solver/ElementTable.h"
#include "solver/Scripts.h"
#include "solver/Trace.h"
