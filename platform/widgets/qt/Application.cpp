#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>

#include "platform/widgets/Application.h"
#include "platform/widgets/Backend.h"

namespace platform::backend {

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
