#include "platform/widgets/Application.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QProxyStyle>
#include <QTimer>
#include <QWidget>

#include "platform/widgets/Form.h"

namespace platform::backend {

// The platform's hint timing, in place of the toolkit's.
class HintTiming : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ToolTip_WakeUpDelay) {
            return TApplication::HintPause;
        }
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// The toolkit's application, unless the process made one before ours.
class App {
public:
    App(int& argc, char** argv) {
        if (QCoreApplication::instance() == nullptr) {
            qt_ = std::make_unique<QApplication>(argc, argv);
        }
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
            QApplication::setStyle(new HintTiming);
        }
    }

private:
    std::unique_ptr<QApplication> qt_;
};

}  // namespace platform::backend

namespace platform {

namespace {

void ShowMessageBox(const std::string& caption, const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.exec();
}

}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : title_(TitleFromProgramPath(argc > 0 ? argv[0] : "pavimo")),
      report_(ShowMessageBox),
      backend_(std::make_unique<backend::App>(argc, argv)) {
    Application = this;
}

TApplication::~TApplication() {
    if (Application == this) {
        Application = nullptr;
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
