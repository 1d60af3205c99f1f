#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QProxyStyle>
#include <QTimer>

#include "platform/widgets/Application.h"
#include "platform/widgets/Backend.h"

namespace platform::backend {

namespace {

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

}  // namespace

std::shared_ptr<void> StartToolkit(int& argc, char** argv) {
    // The toolkit's application, unless the process made one before ours.
    std::shared_ptr<QApplication> qt;
    if (QCoreApplication::instance() == nullptr) {
        qt.reset(new QApplication(argc, argv), [](QApplication* application) {
            // Qt 6.4's Wayland client can wait forever, while it goes, for its event thread,
            // which waits for a read the main thread began; the process ends next, which frees
            // the connection all the same.
            if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
                delete application;
            }
        });
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        QApplication::setStyle(new HintTiming);
    }
    return qt;
}

int RunLoop() {
    return QApplication::exec();
}

void QuitLoop() {
    QCoreApplication::quit();
}

void SetProgramIcon(const TForm&, const std::string& resourcePath) {
    // The icon only marks the taskbar entry: decoding it waits until the window is up, so the
    // first frame does not pay for it.
    QTimer::singleShot(0, [resourcePath] {
        QApplication::setWindowIcon(QIcon(QString::fromStdString(resourcePath)));
    });
}

void ShowErrorReport(const std::string& caption, const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.exec();
}

}  // namespace platform::backend
