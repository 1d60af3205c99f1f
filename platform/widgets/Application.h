#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class TForm;

// The text the error report shows for a message: a full stop is added when
// the last character sorts after "." byte by byte.
std::string ReportText(const std::string& message);

// "pavimo.bin" → "pavimo", "/opt/PAVIMO.exe" → "Pavimo": the program file's
// name without folder, cut at its first full stop, lower case after the first letter.
std::string TitleFromProgramPath(const std::string& programPath);

// The application object: its title, the main window, the error report and
// the one place where handlers are run.
class TApplication {
public:
    using ErrorReport = std::function<void(const std::string& caption, const std::string& text)>;

    // Starts the toolkit with the program's arguments; the title comes from the program's path.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }

    // The first form created; closing it ends the message loop.
    TForm* MainForm() const { return mainForm_; }
    // Every form of the program, in creation order. The first becomes the main one; a form
    // going away stops being it.
    const std::vector<TForm*>& Forms() const { return forms_; }
    void FormCreated(TForm* form);
    void FormDestroyed(TForm* form);
    // Whether MessageLoop dispatches events now.
    bool LoopRunning() const { return loopRunning_; }

    // Runs a handler. An error that leaves it is shown by the error report and
    // goes no further: the game carries on in the state the handler left.
    void Run(const std::function<void()>& handler);

    // Shows the error report for an error the game caught itself.
    void ShowError(const std::string& message);

    // Tests replace the modal message box.
    void SetErrorReport(ErrorReport report) { report_ = std::move(report); }

    // Every window of the program goes to the taskbar.
    void Minimize();

    // The program's icon, a picture built into it.
    void SetIcon(const std::string& resourcePath) { icon_ = resourcePath; }

    // Shows the main window and dispatches events until it is closed.
    int MessageLoop();

    // How long the pointer rests on a control before its hint wakes up, and how long a hint
    // stays up once shown, in milliseconds.
    static constexpr int HintPause = 500;
    static constexpr int HintHidePause = 2500;

private:
    std::string title_;
    TForm* mainForm_ = nullptr;
    ErrorReport report_;
    std::string icon_;
    std::vector<TForm*> forms_;
    bool loopRunning_ = false;
    std::shared_ptr<void> toolkit_;
};

// The one application object of the process.
extern TApplication* Application;

}  // namespace platform
