// The about box: the program's name and version, what it is, its licence and
// the libraries it is built with.
#pragma once

#include "shell/advanced_form.h"

namespace vellamor::shell {

inline constexpr const char* kProgramVersion = "13.0";

class TfrmAbout : public C_TAdvancedForm {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* owner);
};

} // namespace vellamor::shell
