#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <functional>
#include <ostream>

#include "platform/widgets/Shell.h"
#include "tests/ui/MainWindowFixture.h"

namespace platform {

void PrintTo(const ShellRequest& request, std::ostream* out) {
    *out << "{" << request.Owner << ", " << request.Operation << ", " << request.File << ", "
         << request.Parameters.value_or("(null)") << ", " << request.Directory.value_or("(null)")
         << ", " << request.ShowCommand << "}";
}

}  // namespace platform

namespace {

using testing_support::FormatBoard;

constexpr const char* kOneMoveAway = "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 . 15";

QPoint CentreOf(const QWidget* control) {
    return control->mapTo(control->window(), control->rect().center());
}

class AboutWindowTest : public testing_support::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        previousShell_ = platform::SetShellHandler(
            [this](const platform::ShellRequest& request) { requests.push_back(request); });
        WritePicture(1);
        Start(kOneMoveAway);
    }

    void TearDown() override {
        platform::SetShellHandler(std::move(previousShell_));
        MainWindowTest::TearDown();
    }

    // The way the player opens it: a right click on the frame and the menu's one item.
    void OpenAbout() {
        ClickAt({3, 200}, Qt::RightButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menu->setActiveAction(menu->actions().value(0));
        QTest::keyClick(menu, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form2.get()));
    }

    void ClickOnAbout(QPoint point, Qt::MouseButton button = Qt::LeftButton) const {
        QTest::mouseClick(form2->windowHandle(), button, {}, point);
    }

    platform::ShellRequest Open(const std::string& address) const {
        return {form1.get(), "open", address, "", std::nullopt, 5};
    }

    std::vector<platform::ShellRequest> requests;

private:
    platform::ShellHandler previousShell_;
};

TEST_F(AboutWindowTest, IsBuiltHiddenWithItsLayout) {
    EXPECT_FALSE(form2->isVisible());
    EXPECT_EQ(form2->windowTitle(), "О программе...");
    EXPECT_EQ(form2->minimumSize(), QSize(260, 145));
    EXPECT_EQ(form2->maximumSize(), QSize(260, 145));
    const Qt::WindowFlags flags = form2->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));
    for (const Qt::WindowType hint :
         {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
          Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint}) {
        EXPECT_TRUE(flags.testFlag(hint)) << hint;
    }
    EXPECT_EQ(form2->font().family(), "MS Sans Serif");
    EXPECT_EQ(form2->font().pixelSize(), 11);

    EXPECT_EQ(form2->Panel1->parentWidget(), form2.get());
    EXPECT_EQ(form2->Panel1->geometry(), QRect(0, 0, 260, 145));
    EXPECT_EQ(form2->Panel1->Color(), platform::kBlack);
    EXPECT_EQ(form2->Panel1->BevelOuter, platform::TBevelCut::Lowered);
    // Creation order is back-to-front order.
    const QObjectList onPanel = form2->Panel1->children();
    ASSERT_EQ(onPanel.size(), 3);
    EXPECT_EQ(onPanel[0], form2->Image1);
    EXPECT_EQ(onPanel[1], form2->Label1);
    EXPECT_EQ(onPanel[2], form2->Label3);
    EXPECT_EQ(form2->Image1->geometry(), QRect(5, 5, 75, 40));
    EXPECT_TRUE(form2->Image1->AutoSize);
    // Decoded at the first showing, not at start-up, even after events have run.
    EXPECT_TRUE(form2->Image1->Picture().Empty());

    struct Expected {
        const platform::TLabel* label;
        QPoint position;
        std::string caption, fontName;
        int height;
        platform::TColor color;
        std::string hint;
    };
    const Expected labels[] = {
        {form2->Label1,
         {84, 8},
         "Pavimo v 1.0",
         "Comic Sans MS",
         19,
         platform::RGB(0, 255, 255),
         ui::kWebAddress},
        {form2->Label3,
         {160, 32},
         ui::kCredit,
         "MS Sans Serif",
         13,
         platform::RGB(0, 255, 0),
         ui::kMailAddress},
    };
    for (const Expected& e : labels) {
        SCOPED_TRACE(e.caption);
        EXPECT_EQ(e.label->parentWidget(), form2->Panel1);
        EXPECT_EQ(e.label->pos(), e.position);
        EXPECT_EQ(e.label->Caption(), e.caption);
        EXPECT_EQ(e.label->font().family().toStdString(), e.fontName);
        EXPECT_EQ(e.label->font().pixelSize(), e.height);
        EXPECT_EQ(e.label->Font().Color, e.color);
        EXPECT_EQ(e.label->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(e.label->toolTip().toStdString(), e.hint);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(AboutWindowTest, FirstShownCentredWithLogoAndLabelsDrawnOnThePanel) {
    OpenAbout();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(form2->pos(),
              QPoint(area.x() + (area.width() - 260) / 2, area.y() + (area.height() - 145) / 2));
    EXPECT_EQ(form2->Image1->geometry(), QRect(5, 5, 75, 40));
    EXPECT_EQ(form2->Image1->Picture().Width(), 75);

    const QImage screen = form2->grab().toImage();
    ASSERT_EQ(screen.size(), QSize(260, 145));
    const QPalette& palette = form2->Panel1->palette();
    EXPECT_EQ(screen.pixel(0, 0), palette.color(QPalette::Dark).rgb());
    EXPECT_EQ(screen.pixel(0, 143), palette.color(QPalette::Dark).rgb());
    EXPECT_EQ(screen.pixel(259, 0), palette.color(QPalette::Light).rgb());
    EXPECT_EQ(screen.pixel(100, 144), palette.color(QPalette::Light).rgb());
    EXPECT_EQ(screen.pixel(1, 1), platform::kBlack);
    EXPECT_EQ(screen.pixel(200, 120), platform::kBlack);
    EXPECT_EQ(screen.pixel(5 + 37, 5 + 20), form2->Image1->Picture().Pixel(37, 20));

    // Each label is its caption's size in the substitute font, one line of its
    // own colour on the panel's black: every pixel a blend of the two.
    struct Expected {
        const platform::TLabel* label;
        QString family;
        QRgb color;
    };
    for (const Expected& e : {Expected{form2->Label1, "Comic Neue", qRgb(0, 255, 255)},
                              Expected{form2->Label3, "DejaVu Sans", qRgb(0, 255, 0)}}) {
        SCOPED_TRACE(e.family.toStdString());
        EXPECT_EQ(QFontInfo(e.label->font()).family(), e.family);
        const QFontMetrics metrics(e.label->font());
        EXPECT_EQ(e.label->size(),
                  QSize(metrics.horizontalAdvance(QString::fromStdString(e.label->Caption())),
                        metrics.height()));
        EXPECT_LE(e.label->geometry().right(), 258);
        int full = 0;
        const QRect area2 = e.label->geometry().intersected(QRect(1, 1, 258, 143));
        for (int y = area2.top(); y <= area2.bottom(); ++y) {
            for (int x = area2.left(); x <= area2.right(); ++x) {
                const QRgb pixel = screen.pixel(x, y);
                const bool onLabel3 = form2->Label3->geometry().contains(x, y);
                if (e.label == form2->Label1 && onLabel3) {
                    continue;
                }
                ASSERT_EQ(qRed(pixel), 0) << x << "," << y;
                if (qBlue(e.color) == 0) {
                    ASSERT_EQ(qBlue(pixel), 0) << x << "," << y;
                } else {
                    ASSERT_EQ(qBlue(pixel), qGreen(pixel)) << x << "," << y;
                }
                full += pixel == e.color ? 1 : 0;
            }
        }
        EXPECT_GT(full, 10);
    }
}

TEST_F(AboutWindowTest, LabelHintsShowTheBareAddresses) {
    OpenAbout();
    for (const auto& [label, address] :
         {std::pair{form2->Label1, ui::kWebAddress}, std::pair{form2->Label3, ui::kMailAddress}}) {
        const QPoint centre = label->rect().center();
        QHelpEvent help(QEvent::ToolTip, centre, label->mapToGlobal(centre));
        QApplication::sendEvent(label, &help);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text().toStdString(), address);
        QToolTip::hideText();
        // The pointer must rest this long before the hint wakes up.
        EXPECT_EQ(label->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, label), 500);
    }
}

TEST_F(AboutWindowTest, EveryCloseHidesItAndEnablesTheMainWindowAgain) {
    const std::pair<const char*, std::function<void(ui::TForm2&)>> closes[] = {
        {"the window's own Close", [](ui::TForm2& form) { form.Close(); }},
        {"its window's close", [](ui::TForm2& form) { form.windowHandle()->close(); }},
    };
    const QPointer<ui::TForm2> about(form2.get());
    for (const auto& [name, close] : closes) {
        SCOPED_TRACE(name);
        OpenAbout();
        EXPECT_FALSE(form1->isEnabled());
        EXPECT_TRUE(form2->isVisible());
        close(*form2);
        EXPECT_TRUE(form1->isEnabled());
        EXPECT_FALSE(form2->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(about.isNull());
    }
    // The main window takes clicks again.
    ClickTile(4, 4);
    EXPECT_EQ(FormatBoard(Pieces()), "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 .");
}

TEST_F(AboutWindowTest, MainWindowTakesNoInputWhileItIsUpMinimizedOrMaximized) {
    OpenAbout();
    for (const auto& [name, state] : {std::pair{"normal", &QWidget::showNormal},
                                      std::pair{"minimized", &QWidget::showMinimized},
                                      std::pair{"maximized", &QWidget::showMaximized}}) {
        SCOPED_TRACE(name);
        (form2.get()->*state)();
        QCoreApplication::processEvents();
        EXPECT_FALSE(form1->isEnabled());
        ClickTile(4, 4);
        EXPECT_EQ(FormatBoard(Pieces()), kOneMoveAway);
        ClickAt({3, 200}, Qt::RightButton);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        QTest::keyClick(form1.get(), Qt::Key_Return);
        EXPECT_EQ(FormatBoard(Pieces()), kOneMoveAway);
    }
    form2->showNormal();
    form2->Close();
    EXPECT_TRUE(form1->isEnabled());
}

// Window managers keep an owned window above its owner; the disabled owner hands the player over.
TEST_F(AboutWindowTest, IsOwnedByTheMainWindowWhichHandsOverWhenClickedOrActivated) {
    OpenAbout();
    EXPECT_EQ(form2->windowHandle()->transientParent(), form1->windowHandle());
    const auto aboutInFront = [this] {
        return QTest::qWaitFor(
            [this] { return QApplication::activeWindow() == form2.get() && !form2->isMinimized(); },
            2000);
    };

    form1->activateWindow();
    EXPECT_TRUE(aboutInFront()) << "after the main window was activated";

    form2->showMinimized();
    ClickTile(4, 4);
    EXPECT_TRUE(aboutInFront()) << "after a click on the main window";
    EXPECT_EQ(FormatBoard(Pieces()), kOneMoveAway);
    EXPECT_FALSE(form1->isEnabled());

    form2->Close();
    form1->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == form1.get(); }));
}

TEST_F(AboutWindowTest, ShownAgainWhereItWasClosed) {
    OpenAbout();
    const QPoint centred = form2->pos();
    const QPoint moved = centred + QPoint(-150, 90);
    form2->move(moved);
    form2->Close();
    OpenAbout();
    EXPECT_EQ(form2->pos(), moved);
    EXPECT_FALSE(form1->isEnabled());
}

TEST_F(AboutWindowTest, EachLabelClickIsOneRequestOwnedByTheMainWindow) {
    OpenAbout();
    const std::pair<const platform::TLabel*, std::string> cases[] = {
        {form2->Label1, ui::kWebAddress},
        {form2->Label3, std::string("mailto:") + ui::kMailAddress},
    };
    for (const auto& [label, address] : cases) {
        SCOPED_TRACE(address);
        requests.clear();
        ClickOnAbout(CentreOf(label));
        ClickOnAbout(CentreOf(label));
        EXPECT_EQ(requests, std::vector(2, Open(address)));
        EXPECT_TRUE(form2->isVisible());
        EXPECT_FALSE(form1->isEnabled());
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(AboutWindowTest, LogoPanelOtherButtonsAndKeysDoNothing) {
    OpenAbout();
    ClickOnAbout(CentreOf(form2->Image1));
    ClickOnAbout({200, 120});
    ClickOnAbout({5, 140});
    ClickOnAbout(CentreOf(form2->Label1), Qt::RightButton);
    ClickOnAbout(CentreOf(form2->Label3), Qt::MiddleButton);
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        QTest::keyClick(form2.get(), key);
    }
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(form2->isVisible());
    EXPECT_FALSE(form1->isEnabled());
}

TEST_F(AboutWindowTest, WithNoProgramForTheAddressAClickShowsNothing) {
    // Back to the platform's own opener, which has nothing to start the address with here.
    platform::SetShellHandler({});
    OpenAbout();
    ClickOnAbout(CentreOf(form2->Label1));
    ClickOnAbout(CentreOf(form2->Label3));
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(form2->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(form1->isEnabled());
}

}  // namespace
