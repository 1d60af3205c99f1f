/*
 * Tests for the main window of a four-by-four sliding-picture game. Each test writes picture files
 * into Graph, calls Start with a board string the game deals, drives it with clicks, and checks
 * pieces, tile images, the overlay Im, the stored gate value and error reports. Tile images are
 * compared pixel by pixel with TestPicture. A parameterized suite covers start-up failures, and a
 * derived fixture covers the menu over the full picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/ui/MainWindowFixture.h"
#include "ui/Layout.h"

namespace {

using platform::TBitmap;
using platform::TMouseButton;
namespace layer = platform::testing;
using testing_support::FormatBoard;
using testing_support::MainWindowTest;
using testing_support::TestPicture;

// The solved order has pieces 1 to 15 row by row and the hole, written ".", in the last cell.
// FormatBoard separates rows with " / ".
constexpr const char* kSolved = "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 15 .";
// Two moves from solved: the hole went left, then up.
constexpr const char* kTwoMovesAway = "1 2 3 4 / 5 6 7 8 / 9 10 . 12 / 13 14 11 15";
// Piece 15 is in column 4 and the hole is in column 3 of row 4, so ClickTile(4, 4) solves this
// board.
constexpr const char* kOneMoveAway = "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 . 15";

// The tile's image is the source's 100 × 100 square at (left, top) under the black outline.
::testing::AssertionResult TileShows(const ui::MImage* tile, const TBitmap& source, int left,
                                     int top) {
    // The size is checked first, so the pixel loop never reads past a smaller image.
    const TBitmap& image = tile->Picture();
    if (image.Width() != board::kCellSize || image.Height() != board::kCellSize) {
        return ::testing::AssertionFailure()
               << "tile image is " << image.Width() << "x" << image.Height();
    }
    for (int y = 0; y < board::kCellSize; ++y) {
        for (int x = 0; x < board::kCellSize; ++x) {
            // Column 0 and row 0 form the black outline. Every other pixel (x, y) comes from
            // source at (left + x, top + y): for example, x = 30, y = 40 with left 100 reads
            // source pixel (130, top + 40).
            const platform::TColor expected =
                x == 0 || y == 0 ? platform::kBlack : source.Pixel(left + x, top + y);
            if (image.Pixel(x, y) != expected) {
                return ::testing::AssertionFailure()
                       << "tile " << tile->Tag << " differs at " << x << "," << y;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ShowsPiece(const ui::MImage* tile, const TBitmap& picture) {
    // A tile passes only if it shows the square belonging to its own piece, wherever the tile
    // sits.
    return TileShows(tile, picture, board::PieceLeft(tile->Piece), board::PieceTop(tile->Piece));
}

TEST_F(MainWindowTest, FirstStartPlaysPictureOneDealtWithTheHoleShowingTheBackground) {
    WritePicture(1);
    // With no store, this is a first run: picture 1 is played and gate 0 is written.
    Start(kTwoMovesAway);

    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(form1->PictureNo, 1);
    EXPECT_TRUE(StoreHolds(GateHive(0)));
    // The picture stays under its stored name, and no copy under the reading name is left after
    // loading.
    EXPECT_TRUE(std::filesystem::exists("Graph/1.grl"));
    EXPECT_FALSE(std::filesystem::exists("Graph/1.bmp"));
    // Im is the full-picture layer and stays hidden while a board is dealt.
    EXPECT_FALSE(form1->Im->Showing());
    // Im lies above every tile, ready to cover the board.
    EXPECT_EQ(layer::BackToFront(*form1).back(), form1->Im);

    const TBitmap picture = TestPicture(1);
    const TBitmap& background = form1->Image2->Picture();
    EXPECT_EQ(FormatBoard(Pieces()), kTwoMovesAway);
    // Each of the 16 cells is checked for its tag, its 100 × 100 bounds from the layout, and its
    // image.
    for (int index = 1; index <= board::kCellCount; ++index) {
        const board::Cell cell = board::CellOf(index);
        const ui::MImage* tile = Tile(cell.Column, cell.Row);
        EXPECT_EQ(tile->Tag, index);
        EXPECT_EQ(tile->BoundsRect(),
                  (platform::TRect{ui::CellLeft(cell), ui::CellTop(cell), ui::CellLeft(cell) + 100,
                                   ui::CellTop(cell) + 100}));
        if (tile->Piece == board::kHole) {
            // The hole shows the background at the tile's own position, so that cell looks empty.
            EXPECT_TRUE(TileShows(tile, background, tile->Left(), tile->Top()));
        } else {
            EXPECT_TRUE(ShowsPiece(tile, picture));
        }
    }
    // What is on screen is what the tiles hold.
    const TBitmap screen = layer::Grab(*form1);
    // In this deal cell (2, 2) holds piece 6, so offset (30, 40) on screen must match piece 6's
    // square at the same offset.
    EXPECT_EQ(screen.Pixel(ui::CellLeft({2, 2}) + 30, ui::CellTop({2, 2}) + 40),
              picture.Pixel(board::PieceLeft(6) + 30, board::PieceTop(6) + 40));
}

TEST_F(MainWindowTest, AMoveAndTheMoveBackRestorePiecesAndImages) {
    WritePicture(1);
    Start(kTwoMovesAway);
    // These images are kept to compare after the move and the move back.
    const TBitmap before33 = Tile(3, 3)->Picture();
    const TBitmap before34 = Tile(3, 4)->Picture();

    // In kTwoMovesAway, (3, 4) holds 11 and the hole is at (3, 3).
    ClickTile(3, 4);  // piece 11 slides up into the hole
    EXPECT_EQ(FormatBoard(Pieces()), "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 . 15");
    // Images travel with the pieces: (3, 3) now shows the old (3, 4) image, and (3, 4) turns into
    // background.
    EXPECT_EQ(Tile(3, 3)->Picture(), before34);
    EXPECT_TRUE(
        TileShows(Tile(3, 4), form1->Image2->Picture(), Tile(3, 4)->Left(), Tile(3, 4)->Top()));

    // Piece 11 moves back down into the hole at (3, 4).
    ClickTile(3, 3);
    EXPECT_EQ(FormatBoard(Pieces()), kTwoMovesAway);
    EXPECT_EQ(Tile(3, 3)->Picture(), before33);
    EXPECT_EQ(Tile(3, 4)->Picture(), before34);
    // kTwoMovesAway is not solved, so the full picture stays hidden.
    EXPECT_FALSE(form1->Im->Showing());
}

TEST_F(MainWindowTest, ClicksThatCannotMoveChangeNothing) {
    WritePicture(1);
    Start(kTwoMovesAway);
    const TBitmap before = Tile(1, 1)->Picture();
    // the hole, a diagonal neighbour, two far ones
    for (const auto& [column, row] :
         std::initializer_list<std::pair<int, int>>{{3, 3}, {2, 2}, {1, 1}, {4, 4}}) {
        ClickTile(column, row);
    }
    EXPECT_EQ(FormatBoard(Pieces()), kTwoMovesAway);
    // An unchanged tile (1, 1) shows that none of these clicks redrew the board.
    EXPECT_EQ(Tile(1, 1)->Picture(), before);
}

TEST_F(MainWindowTest, SolvingSavesTheNumberThenShowsTheFullPicture) {
    // A stored gate of 3 makes the game open the next picture, number 4.
    WriteGate(3);
    WritePicture(4);
    Start(kOneMoveAway);
    EXPECT_EQ(form1->PictureNo, 4);

    // The number is already stored when the full picture appears.
    std::optional<std::string> storeWhenShown;
    // The callback runs when Im appears, so it captures the store at that moment, not after the
    // click returns.
    const auto watch = layer::WhenShown(*form1->Im, [&] { storeWhenShown = store->Held(); });

    ClickTile(4, 4);
    EXPECT_TRUE(form1->Im->Showing());
    // The saved gate is the number of the picture just solved.
    EXPECT_EQ(storeWhenShown, store->Expected(GateHive(4)));
    EXPECT_TRUE(reports.empty());
}

TEST_F(MainWindowTest, ADealtSolvedBoardIsNoticedAtTheNextClickEvenWithoutAMove) {
    WritePicture(1);
    Start(kSolved);
    EXPECT_FALSE(form1->Im->Showing());
    // Piece 1 cannot move here, yet the click still runs the solved check, which the deal alone
    // did not.
    ClickTile(1, 1);
    EXPECT_TRUE(form1->Im->Showing());
    EXPECT_TRUE(StoreHolds(GateHive(1)));
}

TEST_F(MainWindowTest, AClickOnTheFullPictureDealsTheNextPictureAndSavesNothing) {
    WritePicture(1);
    WritePicture(2);
    Start(kOneMoveAway);
    ClickTile(4, 4);
    ASSERT_TRUE(form1->Im->Showing());
    // The store's content is kept to prove the next click writes nothing.
    const std::optional<std::string> saved = store->Held();

    // Im covers the board, so this click opens picture 2 and deals again.
    ClickTile(2, 2);  // lands on the full picture, not on a tile
    EXPECT_EQ(form1->PictureNo, 2);
    EXPECT_FALSE(form1->Im->Showing());
    EXPECT_EQ(store->Held(), saved);
    // The deal is the same board string the fixture was started with.
    EXPECT_EQ(FormatBoard(Pieces()), kOneMoveAway);
    EXPECT_TRUE(ShowsPiece(Tile(1, 1), TestPicture(2)));
}

TEST_F(MainWindowTest, AQuickDoubleClickMovesATileOnce) {
    WritePicture(1);
    Start(kTwoMovesAway);
    // Both clicks land on cell (3, 4). The second must not move piece 11 back.
    layer::DoubleClick(*form1, {ui::CellLeft({3, 4}) + 50, 380});
    EXPECT_EQ(FormatBoard(Pieces()), "1 2 3 4 / 5 6 7 8 / 9 10 11 12 / 13 14 . 15");
}

TEST_F(MainWindowTest, AFailedStartPictureIsReportedAndAClickOnTheBoardTriesTheNext) {
    WritePicture(2);  // picture 1 is missing
    Start(kTwoMovesAway);

    ASSERT_EQ(reports.size(), 1u);
    // The exact text and caption of the report are part of the behaviour.
    EXPECT_EQ(reports[0].text, "File not found.");
    EXPECT_EQ(reports[0].caption, "pavimo");
    // PictureNo advances to 1 even though opening picture 1 failed.
    EXPECT_EQ(form1->PictureNo, 1);
    // Nothing was dealt, so every piece is 0, and Im covers the board instead.
    EXPECT_EQ(FormatBoard(Pieces()), "0 0 0 0 / 0 0 0 0 / 0 0 0 0 / 0 0 0 0");
    EXPECT_TRUE(form1->Im->Showing());

    // Any board click hits Im, which opens the next number, 2.
    ClickTile(2, 3);
    EXPECT_EQ(form1->PictureNo, 2);
    EXPECT_FALSE(form1->Im->Showing());
    EXPECT_EQ(FormatBoard(Pieces()), kTwoMovesAway);
}

TEST_F(MainWindowTest, AFailedNextPictureLeavesTheFullPictureAndTheNextClickTriesTheOneAfter) {
    WritePicture(1);
    WritePicture(3);
    // Graph/2.grl is absent, so opening picture 2 reports a missing file.
    std::filesystem::copy_file("Graph/1.grl",
                               "Graph/2.bmp");  // a leftover under the reading name is never read
    Start(kSolved);
    ClickTile(1, 1);
    ASSERT_TRUE(form1->Im->Showing());

    ClickTile(1, 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text, "File not found.");
    EXPECT_EQ(form1->PictureNo, 2);
    EXPECT_TRUE(form1->Im->Showing());
    // After the failed open, Im still holds picture 1.
    EXPECT_EQ(form1->Im->Picture(), TestPicture(1));

    ClickTile(1, 1);
    EXPECT_EQ(form1->PictureNo, 3);
    EXPECT_FALSE(form1->Im->Showing());
    // A failed open writes nothing: the gate from the earlier solve is kept.
    EXPECT_TRUE(StoreHolds(GateHive(1)));
}

// The game stores only 0..10: any other number plays picture 1 as on a first run, in silence,
// and the next solved board replaces it.
TEST_F(MainWindowTest, AStoredNumberOutsideTheCycleStartsAtPictureOne) {
    // The values are a negative number, one above the cycle, and the largest int32.
    for (const std::int32_t gate : {-3, 11, 2147483647}) {
        SCOPED_TRACE(gate);
        // TearDown then SetUp gives each value a fresh folder and window.
        TearDown();
        SetUp();
        WriteGate(gate);
        WritePicture(1);
        Start(kOneMoveAway);
        EXPECT_TRUE(reports.empty());
        EXPECT_EQ(form1->PictureNo, 1);
        ClickTile(4, 4);
        // Solving picture 1 replaces the bad stored value with 1.
        EXPECT_TRUE(StoreHolds(GateHive(1)));
    }
}

// Each row starts in a folder of its own: what one row leaves behind never reaches the next.
struct StartUpCase {
    const char* name;
    // This runs before Start to put the picture files in place.
    std::function<void()> arrange;
    std::optional<std::string> store;  // the hive's text; none when there is no store yet
    std::vector<std::string> reports;
    std::int32_t pictureNo;
    // When false, Im must be showing instead of a board.
    bool dealt;                          // play went on with a dealt board
    const char* notOnWindows = nullptr;  // why the row does not apply to the real registry
};

// WritePicture is made public so the case table's lambdas, outside the class, can reach it.
class StartUpFailureTest : public MainWindowTest, public testing::WithParamInterface<StartUpCase> {
public:
    using MainWindowTest::WritePicture;
};

// Bad progress is reported and play starts over at picture 1, leaving the stored value alone.
const std::string kStringGate =
    "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Pavimo]\r\n\"gate\"=\"3\"\r\n\r\n";
// The key is present but has no gate value.
const std::string kMissingGate = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Pavimo]\r\n\r\n";
// The gate's dword digits end in a non-hex character.
const std::string kUnparseable =
    "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Pavimo]\r\n\"gate\"=dword:0000003x\r\n\r\n";

// Rows about picture files leave no board dealt. Rows about the store still deal, because picture
// 1 is present.
const StartUpCase kStartUpCases[] = {
    {"NoGraphFolder",
     [] { std::filesystem::remove_all("Graph"); },
     std::nullopt,
     {"Invalid filename."},
     1,
     false},
    {"NotABitmap",
     [] {
         // These bytes are no bitmap, so opening the picture fails as not valid.
         bmptest::WriteFile("Graph/1.grl", {0xff, 0xd8, 0xff, 0xe0, 0, 0x10});
     },
     std::nullopt,
     {"Bitmap image is not valid."},
     1,
     false},
    {"BothNamesPresent",
     [] {
         StartUpFailureTest::WritePicture(1);
         // The same picture under both names makes the open fail with I/O error 183.
         std::filesystem::copy_file("Graph/1.grl", "Graph/1.bmp");
     },
     std::nullopt,
     {"I/O error 183."},
     1,
     false},
    {"GateOfAnotherType",
     [] { StartUpFailureTest::WritePicture(1); },
     kStringGate,
     {"Invalid data type for 'gate'"},
     1,
     true},
    {"GateMissing",
     [] { StartUpFailureTest::WritePicture(1); },
     kMissingGate,
     {"Failed to get data for 'gate'"},
     1,
     true},
    {"StoreUnparseable",
     [] { StartUpFailureTest::WritePicture(1); },
     kUnparseable,
     {"Failed to set data for 'gate'"},
     1,
     true,
     "the registry is no file that could fail to parse"},
};

TEST_P(StartUpFailureTest, ReportsEachFailureWithItsExactText) {
    const StartUpCase& c = GetParam();
#ifdef _WIN32
    // On Windows the store is the real registry, so rows that depend on a file are skipped.
    if (c.notOnWindows != nullptr) {
        GTEST_SKIP() << c.notOnWindows;
    }
#endif
    c.arrange();
    if (c.store) {
        // The hive text is written before Start so the game reads it at creation.
        store->Put(*c.store);
    }
    Start(kTwoMovesAway);
    std::vector<std::string> texts;
    for (const testing_support::Report& report : reports) {
        texts.push_back(report.text);
    }
    EXPECT_EQ(texts, c.reports);
    EXPECT_EQ(form1->PictureNo, c.pictureNo);
    EXPECT_EQ(form1->Im->Showing(), !c.dealt);
    if (c.dealt) {
        EXPECT_EQ(FormatBoard(Pieces()), kTwoMovesAway);
    }
    if (c.store) {
        // The bad stored value is left exactly as it was.
        EXPECT_TRUE(StoreHolds(*c.store));
    }
}

// Each instance is named after its row's name field.
INSTANTIATE_TEST_SUITE_P(MainWindowTest, StartUpFailureTest, testing::ValuesIn(kStartUpCases),
                         [](const testing::TestParamInfo<StartUpCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(MainWindowTest, EachWindowIsItsOwnGlobalFromItsCreationToItsEnd) {
    // The failure is reported from the create handler, while the window is still being made.
    const ui::TForm1* formWhenReported = nullptr;
    // The handler records ui::Form1 at report time. No picture is written, so Start reports a
    // missing file.
    platform::Application->SetErrorReport(
        [&](const std::string&, const std::string&) { formWhenReported = ui::Form1; });
    Start(kTwoMovesAway);
    EXPECT_EQ(formWhenReported, form1.get());
    EXPECT_EQ(ui::Form1, form1.get());
    EXPECT_EQ(ui::Form2, form2.get());
    form2.reset();
    form1.reset();
    // Destroying each window clears its global.
    EXPECT_EQ(ui::Form1, nullptr);
    EXPECT_EQ(ui::Form2, nullptr);
}

TEST_F(MainWindowTest, TheMenuOpensOnBackgroundAndTilesOnly) {
    WritePicture(1);
    Start(kOneMoveAway);
    struct Case {
        const char* name;
        platform::TPoint point;
        bool opens;
    };
    // The points are in window coordinates. The two title buttons open no menu.
    const Case cases[] = {
        {"frame", {3, 200}, true},          {"title strip", {100, 10}, true},
        {"tile", {150, 250}, true},         {"minimize button", {375, 10}, false},
        {"close button", {400, 10}, false},
    };
    for (const Case& c : cases) {
        ClickAt(c.point, TMouseButton::Right);
        const auto menu = layer::OpenMenu();
        EXPECT_EQ(menu.has_value(), c.opens) << c.name;
        if (menu) {
            // The menu has a single item, the About item.
            EXPECT_EQ(*menu, std::vector<std::string>{"О программе..."});
            layer::CloseMenu();
        }
    }
    // After the solve, Im covers the board, and a right click over it opens nothing.
    ClickTile(4, 4);  // solved: the full picture has no menu of its own
    ClickAt({150, 250}, TMouseButton::Right);
    EXPECT_FALSE(layer::OpenMenu());
}

// The menu opened over the full picture takes the release of the right button away from it; the
// next click on the full picture must still deal, and the board must play.
class FullPictureMenuTest : public MainWindowTest {
protected:
    // This requires Im to be showing. After the menu takes the right-button release, a left click
    // must still deal the next picture, and (4, 4) must solve it.
    void RightClickInTheStripThenPlayOn() {
        ASSERT_TRUE(form1->Im->Showing());
        ClickAt({200, 29}, TMouseButton::Right);  // the drag strip's rows over the full picture
        ASSERT_TRUE(layer::OpenMenu());
        layer::CloseMenu();

        const std::int32_t next = form1->PictureNo + 1;
        ClickTile(2, 2);
        EXPECT_EQ(form1->PictureNo, next);
        EXPECT_FALSE(form1->Im->Showing());
        // The deal repeats kOneMoveAway, so this click solves it without changing PictureNo.
        ClickTile(4, 4);
        EXPECT_EQ(form1->PictureNo, next);
        EXPECT_EQ(FormatBoard(Pieces()), kSolved);
        EXPECT_TRUE(form1->Im->Showing());
    }
};

TEST_F(FullPictureMenuTest, AfterASolvedBoard) {
    WritePicture(1);
    WritePicture(2);
    Start(kOneMoveAway);
    ClickTile(4, 4);
    RightClickInTheStripThenPlayOn();
}

// Picture 1 is missing, so Im shows from the start, and picture 2 is dealt by the next click.
TEST_F(FullPictureMenuTest, AfterAFailedStart) {
    WritePicture(2);
    Start(kOneMoveAway);
    RightClickInTheStripThenPlayOn();
}

TEST_F(MainWindowTest, TheAboutItemDisablesTheMainWindowUntilTheAboutWindowCloses) {
    WritePicture(1);
    Start(kTwoMovesAway);
    // Two rounds check that disabling and re-enabling repeat.
    for (int round = 0; round < 2; ++round) {
        ClickAt({3, 200}, TMouseButton::Right);
        ASSERT_TRUE(layer::OpenMenu());
        // Item 0 is the About item, which shows form2 and disables form1.
        layer::ChooseMenuItem(0);
        EXPECT_FALSE(form1->Enabled());
        EXPECT_TRUE(form2->Showing());

        ClickTile(3, 4);  // ignored while disabled
        EXPECT_EQ(FormatBoard(Pieces()), kTwoMovesAway);

        // Closing the About window enables the main window again.
        form2->Close();
        EXPECT_TRUE(form1->Enabled());
        EXPECT_FALSE(form2->Showing());
    }
}

}  // namespace
