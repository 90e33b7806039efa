// Installing a resolution type (the selector's change handler).
#include "problem/Problem.h"

namespace kelmar {

void InstallResolutionType(TProblem& p, const TResolutionType* type) {
    p.Entered = {};
    if (!type) {
        for (std::string& label : p.Labels)
            label.clear();
        p.Complement = {};
        p.AngleSign = {0, 0, 0};
        return;
    }
    p.Labels = type->Labels;
    p.Complement = type->Complement;
    p.AngleSign = type->AngleSign;
    p.SignMode = type->SignMode;
}

void ApplyResolutionType(TProblem& p, TProblemUi& ui, const TTypeFetch& fetch) {
    ResetProblem(p, ui);
    InstallResolutionType(p, nullptr);
    ui.SetInfoText("");

    // A fault of fetch leaves here: the problem is reset and the type cleared,
    // while the captions of the previous type and SignMode stay.
    const std::optional<TResolutionType> t = fetch();
    if (t) {
        InstallResolutionType(p, &*t);
        ui.SetInfoText(t->InfoText);
    } else {
        ui.ShowError(std::string(TypeNotFoundMessage));
    }
    for (int k = 0; k < ElementCount; ++k)
        ui.SetCaption(k, p.Labels[k]);
}

} // namespace kelmar
