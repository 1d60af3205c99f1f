/*
 * Keeps the process's one application object. The constructor starts the toolkit and records
 * itself in Application. Forms report their creation and destruction, so the first one alive
 * becomes the main form, and MessageLoop shows that form and runs the backend's loop. Run catches
 * the errors each handler throws and hands them to the error report, ending them with a full stop.
 */
#include "platform/widgets/Application.h"

#include <cctype>
#include <new>

#include "platform/core/Errors.h"
#include "platform/widgets/Backend.h"
#include "platform/widgets/Form.h"

namespace platform {

TApplication* Application = nullptr;

std::string ReportText(const std::string& message) {
    // The last byte is compared unsigned, so every byte of a non-ASCII last character counts as
    // after "."; "Done" becomes "Done.", while "Done." and "Done!" stay as they are.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + ".";
    }
    return message;
}

std::string TitleFromProgramPath(const std::string& programPath) {
    const auto slash = programPath.find_last_of("/\\");
    std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
    // With no full stop, npos keeps the whole name; "a.b.exe" becomes "a".
    name = name.substr(0, name.find('.'));
    // Starting at 1 leaves the first letter's case alone: "PAVIMO" becomes "Pavimo".
    for (std::size_t i = 1; i < name.size(); ++i) {
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    }
    return name;
}

TApplication::TApplication(int& argc, char** argv)
    : title_(TitleFromProgramPath(argc > 0 ? argv[0] : "pavimo")),
      report_(backend::ShowErrorReport),
      toolkit_(backend::StartToolkit(argc, argv)) {
    Application = this;
}

TApplication::~TApplication() {
    // Only clears the pointer while it still names this object, so a newer application object
    // stays registered.
    if (Application == this) {
        Application = nullptr;
    }
}

void TApplication::FormCreated(TForm* form) {
    forms_.push_back(form);
    if (mainForm_ == nullptr) {
        mainForm_ = form;
    }
}

void TApplication::FormDestroyed(TForm* form) {
    std::erase(forms_, form);
    if (mainForm_ == form) {
        mainForm_ = nullptr;
    }
}

void TApplication::Minimize() {
    for (TForm* form : forms_) {
        if (form->Showing()) {
            backend::Minimize(*form);
        }
    }
}

int TApplication::MessageLoop() {
    // With no form created, nothing is shown and the loop never runs.
    if (mainForm_ == nullptr) {
        return 0;
    }
    mainForm_->Show();
    if (!icon_.empty()) {
        backend::SetProgramIcon(*mainForm_, icon_);
    }
    loopRunning_ = true;
    const int result = backend::RunLoop();
    loopRunning_ = false;
    return result;
}

void TApplication::ShowError(const std::string& message) {
    report_(title_, ReportText(message));
}

void TApplication::Run(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Exception& error) {
        ShowError(error.Message());
    } catch (const std::bad_alloc&) {
        ShowError("Out of memory");
    } catch (const std::exception& error) {
        ShowError(error.what());
    }
}

}  // namespace platform
