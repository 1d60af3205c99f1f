#include "platform/widgets/Application.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QProxyStyle>
#include <QTimer>
#include <QWidget>
#include <cctype>
#include <new>

#include "platform/core/Errors.h"
#include "platform/widgets/Form.h"

namespace platform {

TApplication* Application = nullptr;

std::string ReportText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + ".";
    }
    return message;
}

std::string TitleFromProgramPath(const std::string& programPath) {
    const auto slash = programPath.find_last_of("/\\");
    std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    for (std::size_t i = 1; i < name.size(); ++i) {
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    }
    return name;
}

namespace {

constexpr int kHintWakeUpDelay = 500;  // ms

// The platform's hint timing, in place of the toolkit's.
class HintTiming : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ToolTip_WakeUpDelay) {
            return kHintWakeUpDelay;
        }
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

void ShowMessageBox(const std::string& caption, const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.exec();
}

}  // namespace

TApplication::TApplication(const std::string& programPath)
    : title_(TitleFromProgramPath(programPath)), report_(ShowMessageBox) {
    Application = this;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        QApplication::setStyle(new HintTiming);
    }
}

TApplication::~TApplication() {
    if (Application == this) {
        Application = nullptr;
    }
}

void TApplication::SetMainForm(TForm* form) {
    if (mainForm_ == nullptr) {
        mainForm_ = form;
    }
}

void TApplication::FormDestroyed(TForm* form) {
    if (mainForm_ == form) {
        mainForm_ = nullptr;
    }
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

void TApplication::Minimize() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && (type == Qt::Window || type == Qt::Dialog)) {
            window->showMinimized();
        }
    }
}

int TApplication::MessageLoop() {
    if (mainForm_ == nullptr) {
        return 0;
    }
    mainForm_->Show();
    if (!icon_.empty()) {
        // The icon only marks the taskbar entry: decoding it waits until the
        // window is up, so the first frame does not pay for it.
        QTimer::singleShot(
            0, [this] { QApplication::setWindowIcon(QIcon(QString::fromStdString(icon_))); });
    }
    return QApplication::exec();
}

}  // namespace platform
