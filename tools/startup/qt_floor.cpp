// pavimo-qt-floor: the least a Qt Widgets program does to show a window like the game's: read one
// 400 x 400 BMP before showing, then a frameless 420 x 439 window, centred, that paints the picture
// where the game's board lies. What the game spends above this is the game's own.
//
//   pavimo-qt-floor PICTURE       (any BMP, whatever its file name ends in)
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <cstdio>

#include "ui/Layout.h"

namespace {

using ui::kWindowHeight;
using ui::kWindowWidth;
constexpr QPoint kBoardOrigin{ui::kBoardLeft, ui::kBoardTop};

class Floor : public QWidget {
public:
    explicit Floor(QImage picture)
        : QWidget(nullptr, Qt::FramelessWindowHint), picture_(std::move(picture)) {
        setFixedSize(kWindowWidth, kWindowHeight);
        // The board covers part of the window; the rest is painted here, so Qt need not clear it.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), QColor(0x10, 0x20, 0x60));
        painter.drawImage(kBoardOrigin, picture_);
    }

private:
    QImage picture_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pavimo-qt-floor PICTURE\n");
        return 2;
    }
    // In the screen's format once, so that painting is a plain copy.
    QImage picture =
        QImage(QString::fromLocal8Bit(argv[1]), "BMP").convertToFormat(QImage::Format_RGB32);
    if (picture.isNull()) {
        std::fprintf(stderr, "pavimo-qt-floor: cannot read %s\n", argv[1]);
        return 1;
    }
    Floor floor(std::move(picture));
    QRect frame({0, 0}, floor.size());
    frame.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    floor.move(frame.topLeft());
    floor.show();
    return QApplication::exec();
}
