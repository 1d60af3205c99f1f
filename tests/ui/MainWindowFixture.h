/*
 * Sets up each user-interface test in a fresh temporary folder made the working folder, with a
 * Graph folder and a test progress store, and gathers every error report the windows raise. Tests
 * write pictures and stored progress first, then call Start. Start builds the main window with a
 * fixed shuffle and the about window after it. TearDown frees everything in reverse order: the
 * windows first, while the store and folder still exist, then the store, then the folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/Shuffle.h"
#include "platform/core/Graphics.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Testing.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/BoardText.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestStore.h"
#include "ui/Layout.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace testing_support {

// Deals the same order at every shuffle.
class FixedOrder final : public board::RandomSource {
public:
    explicit FixedOrder(const board::Order& order) : order_(order) {}
    void Randomize() override { next_ = 0; }
    // Ignores its bound and returns the order's next piece less one, turning piece numbers from 1
    // into choices from 0. With order 3 1 2 the calls return 2, 0, 1, 2 and so on, cycling until
    // Randomize rewinds, so every shuffle deals the same sequence.
    int Random(int) override { return order_[next_++ % order_.size()] - 1; }

private:
    board::Order order_;
    std::size_t next_ = 0;
};

// Picture n: every pixel tells its position and the picture it belongs to.
inline platform::TBitmap TestPicture(int number) {
    platform::TBitmap picture(board::kPictureSize, board::kPictureSize);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            // Red climbs from 0 at x 0 to 255 at x 399 (x 200 gives 127), and green does the same
            // down the rows. Blue carries the number: 20 for picture 1, 40 for picture 2.
            picture.SetPixel(x, y,
                             platform::RGB(static_cast<std::uint8_t>(x * 255 / 399),
                                           static_cast<std::uint8_t>(y * 255 / 399),
                                           static_cast<std::uint8_t>(number * 20)));
        }
    }
    return picture;
}

struct Report {
    std::string caption;
    std::string text;
};

// A main window started in a private folder with its own Graph/ and progress store.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::make_unique<filetest::TempFolder>();
        // The folder exists before the working folder moves into it, so Graph and the store's
        // files land inside it.
        inside_ = std::make_unique<filetest::InFolder>(folder_->Root());
        std::filesystem::create_directory("Graph");
        store = std::make_unique<progress_test::TestStore>();
        // Error reports are recorded rather than shown, for tests to check through reports.
        platform::testing::AnswerErrorReports(
            [this](const std::string& caption, const std::string& text) {
                reports.push_back({caption, text});
            });
    }

    void TearDown() override {
        // The windows go first, while the store and the folder they may use still exist; inside_
        // is released before its folder is.
        form2.reset();
        form1.reset();
        store.reset();
        inside_.reset();
        folder_.reset();
    }

    static void WritePicture(int number) {
        bmptest::WriteFile("Graph/" + std::to_string(number) + ".grl",
                           bmptest::Picture24(TestPicture(number)));
    }

    // The game's progress as a hive file of its own saving holds it.
    static std::string GateHive(std::int32_t value) {
        // Eight hex digits plus the terminator. The value's unsigned 32-bit pattern is printed, so
        // -1 becomes ffffffff and 5 becomes 00000005.
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", static_cast<std::uint32_t>(value));
        return std::string(
                   "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Pavimo]\r\n\"gate\"=dword:") +
               hex + "\r\n\r\n";
    }

    void WriteGate(std::int32_t value) const { store->Put(GateHive(value)); }

    // Whether the store holds just what the hive's text describes.
    testing::AssertionResult StoreHolds(const std::string& text) const {
        const std::optional<std::string> held = store->Held();
        const std::optional<std::string> expected = store->Expected(text);
        // An absent hive prints as "(no hive)", and two absent hives count as equal.
        if (held == expected) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "the store holds\n"
                                           << held.value_or("(no hive)") << "\nnot\n"
                                           << expected.value_or("(no hive)");
    }

    void Start(const char* order) {
        form1 =
            std::make_unique<ui::TForm1>(std::make_unique<FixedOrder>(ParseBoard(order).Pieces));
        // A first run's store is written beside the first frame; the tests read it after.
        form1->WaitForStore();
        // The about window is built from the main window, so it can only come after it.
        form2 = std::make_unique<ui::TForm2>(*form1);
        form1->Show();
        ASSERT_TRUE(platform::testing::WaitUntilShown(*form1));
    }

    ui::MImage* Tile(int column, int row) const { return form1->Tiles(column, row); }

    board::Board Pieces() const {
        board::Board pieces;
        for (int index = 1; index <= board::kCellCount; ++index) {
            // Copies each cell's piece, indices 1 through kCellCount, from the main window's
            // tiles, so tests can compare boards as text.
            pieces.PieceAt(board::CellOf(index)) = form1->Tiles.PieceAt(board::CellOf(index));
        }
        return pieces;
    }

    // A real click, delivered through the window as the system would.
    void ClickAt(platform::TPoint clientPoint,
                 platform::TMouseButton button = platform::TMouseButton::Left) const {
        platform::testing::Click(*form1, clientPoint, button);
    }
    void ClickTile(int column, int row) const {
        // Clicks 50 pixels right and down from the cell's top-left corner, well inside the cell.
        ClickAt({ui::CellLeft({column, row}) + 50, ui::CellTop({column, row}) + 50});
    }

    std::vector<Report> reports;
    std::unique_ptr<progress_test::TestStore> store;
    std::unique_ptr<ui::TForm1> form1;
    std::unique_ptr<ui::TForm2> form2;

private:
    std::unique_ptr<filetest::TempFolder> folder_;
    std::unique_ptr<filetest::InFolder> inside_;
};

}  // namespace testing_support
