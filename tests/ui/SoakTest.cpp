// A long random game, offscreen, with picture files and the progress store failing under it. A
// small model says what every step must do; after each step the window, the files and the store
// are held to it. The seed is printed; PAVIMO_SOAK_SEED replays it, PAVIMO_SOAK_SECONDS plays on.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "pictures/PictureNames.h"
#include "tests/support/Solver.h"
#include "tests/ui/MainWindowFixture.h"
#include "ui/Layout.h"

namespace {

namespace fs = std::filesystem;
namespace layer = platform::testing;
using board::Cell;
using platform::TMouseButton;
using platform::TPoint;

std::uint64_t Setting(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

bool Solved(const board::Board& pieces) {
    for (int index = 1; index <= board::kCellCount; ++index) {
        if (pieces.Pieces[static_cast<std::size_t>(index - 1)] != index) {
            return false;
        }
    }
    return true;
}

// ---- What can go wrong with a picture file and with the store, and what the player is told.
enum class PictureFault { None, Removed, Emptied, Garbage, CutShort, Unreadable };
enum class StoreFault { None, Absent, Junk, Folder };
constexpr const char* kPictureFaultNames[] = {"mended",  "removed",   "emptied",
                                              "garbage", "cut short", "unreadable"};
constexpr const char* kStoreFaultNames[] = {"mended", "removed", "junk", "a folder"};

const std::vector<std::uint8_t> kGarbage{0xff, 0xd8, 0xff, 0xe0, 0, 0x10, 'J', 'F', 'I', 'F'};
const std::string kJunkStore =
    "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Pavimo]\r\n\"gate\"=dword:0000003x\r\n\r\n";
const std::string kSetFailed = "Failed to set data for 'gate'";

struct PictureFile {
    PictureFault fault = PictureFault::None;
    bool leftover = false;  // a copy under the reading name, left by someone else
};

// What an attempt to open the picture reports, in the order the game meets the troubles.
std::optional<std::string> OpenError(int number, const PictureFile& file) {
    switch (file.fault) {
        case PictureFault::Removed:
            return "File not found.";
        case PictureFault::None:
        case PictureFault::Emptied:
        case PictureFault::Garbage:
        case PictureFault::CutShort:
        case PictureFault::Unreadable:
            break;
    }
    if (file.leftover) {
        return "I/O error 183.";
    }
    switch (file.fault) {
        case PictureFault::Emptied:
        case PictureFault::Garbage:
            return "Bitmap image is not valid.";
        case PictureFault::CutShort:
            return "Stream read error.";
        case PictureFault::Unreadable:
            return "Cannot open file " + pictures::ReadingName(number) + ".";
        default:
            return std::nullopt;
    }
}

class SoakTest : public testing_support::MainWindowTest {
protected:
    // ---- The model: what the game must be showing and holding.
    struct Model {
        std::array<PictureFile, pictures::kPictureCount + 1> files{};  // [1..10]
        StoreFault store = StoreFault::Absent;
        bool linked = false;      // the store's name is a link into a folder of dotfiles
        bool hardLinked = false;  // its file has a second name elsewhere and is 0644
        std::int32_t gate = 0;    // what the store holds while it is sound
        std::int32_t pictureNo = 0;
        int shown = 0;  // the picture the pieces are cut from
        bool dealt = false;
        bool dealPending = false;
        board::Board pieces{};
        std::vector<std::string> reports;  // expected from this step
    } model;

    std::mt19937_64 rng;
    std::map<std::string, int> counts;  // steps and outcomes, for the summary

    int Pick(std::size_t count) { return static_cast<int>(rng() % count); }
    int Between(int low, int high) { return low + Pick(static_cast<std::size_t>(high - low + 1)); }

    static const std::vector<std::uint8_t>& PictureBytes(int number) {
        static std::map<int, std::vector<std::uint8_t>> cache;
        std::vector<std::uint8_t>& bytes = cache[number];
        if (bytes.empty()) {
            bytes = bmptest::Picture24(testing_support::TestPicture(number));
        }
        return bytes;
    }
    // A picture file whose last pixels are missing.
    static std::vector<std::uint8_t> CutShort(int number) {
        const std::vector<std::uint8_t>& whole = PictureBytes(number);
        return {whole.begin(), whole.end() - 7};
    }
    static const platform::TBitmap& Picture(int number) {
        static std::map<int, platform::TBitmap> cache;
        const auto found = cache.find(number);
        return found != cache.end()
                   ? found->second
                   : cache.emplace(number, testing_support::TestPicture(number)).first->second;
    }

    // ---- The model's rules, mirrored from the game's.
    bool ModelOpensNext() {
        model.pictureNo = pictures::NextPictureNo(model.pictureNo);
        const auto error =
            OpenError(model.pictureNo, model.files[static_cast<std::size_t>(model.pictureNo)]);
        if (error) {
            model.reports.push_back(*error);
            ++counts["opens that failed"];
            return false;
        }
        model.shown = model.pictureNo;
        ++counts["pictures dealt"];
        return true;
    }

    void ModelSaves() {
        ++counts["victories"];
        switch (model.store) {
            case StoreFault::None:
                model.gate = model.pictureNo;
                break;
            case StoreFault::Absent:  // the key is gone: nothing is written, nothing said
                break;
            case StoreFault::Junk:
            case StoreFault::Folder:
                model.reports.push_back(kSetFailed);
                break;
        }
    }

    void ModelClicksTile(Cell cell) {
        if (const auto hole = board::GetNear(model.pieces, cell)) {
            board::ExchangePieces(model.pieces, cell, *hole);
        }
        if (Solved(model.pieces)) {
            ModelSaves();
            model.dealt = false;
        }
    }

    // The deal is the game's own random choice: taken from the window once the step is done, and
    // held to a permutation by the checks.
    void TakeDeal() {
        model.dealt = true;
        model.dealPending = true;
    }

    void ModelClicksFullPicture() {
        if (ModelOpensNext()) {
            TakeDeal();
        }
    }

    // ---- Starting the game, and the faults set up under it.
    void StartGame() {
        switch (model.store) {
            case StoreFault::None:
                model.pictureNo = model.gate;
                break;
            case StoreFault::Absent:  // a first run
                model.store = StoreFault::None;
                model.gate = 0;
                model.pictureNo = 0;
                break;
            case StoreFault::Junk:
            case StoreFault::Folder:
                model.reports.push_back(kSetFailed);
                model.pictureNo = 0;
                break;
        }
        model.shown = 0;
        model.dealt = false;
        const bool opens = ModelOpensNext();
        form2.reset();
        form1.reset();
        form1 = std::make_unique<ui::TForm1>(
            std::make_unique<board::SeededRandom>(static_cast<std::uint32_t>(rng())));
        // A first run's store is written beside the first frame; the checks read it after.
        form1->WaitForStore();
        form2 = std::make_unique<ui::TForm2>(*form1);
        form1->Show();
        ASSERT_TRUE(layer::WaitUntilShown(*form1));
        if (opens) {
            TakeDeal();
        }
        ++counts["starts"];
    }

    void SetPicture(int number, PictureFault fault, bool leftover) {
        const std::string stored = pictures::StoredName(number);
        fs::remove_all(stored);
        fs::remove_all(pictures::ReadingName(number));
        switch (fault) {
            case PictureFault::None:
                bmptest::WriteFile(stored, PictureBytes(number));
                break;
            case PictureFault::Removed:
                break;
            case PictureFault::Emptied:
                bmptest::WriteFile(stored, {});
                break;
            case PictureFault::Garbage:
                bmptest::WriteFile(stored, kGarbage);
                break;
            case PictureFault::CutShort:
                bmptest::WriteFile(stored, CutShort(number));
                break;
            case PictureFault::Unreadable:  // root reads anything: a folder cannot be read
                fs::create_directory(stored);
                break;
        }
        if (leftover) {
            bmptest::WriteFile(pictures::ReadingName(number), PictureBytes(number));
        }
        model.files[static_cast<std::size_t>(number)] = {fault, leftover};
        ++counts[std::string("fault: picture ") + kPictureFaultNames[static_cast<int>(fault)] +
                 (leftover ? " with a leftover .bmp" : "")];
    }

    // A player's copy of the store lies beside it all along, old enough for any clean-up to
    // take it for a leftover, and the store itself is a link for part of the steps: the game
    // must write through the link and never touch the copy.
    fs::path Backup() const { return store->Path() + ".backup"; }
    fs::path Dotfiles() const {
        return fs::path(store->Path()).parent_path().parent_path() / "dotfiles";
    }
    fs::path SecondName() const {
        return fs::path(store->Path()).parent_path().parent_path() / "elsewhere" / "pavimo.reg";
    }
    static inline const std::string kBackup = "REGEDIT4\r\n\r\n; the player's own copy\r\n";

    void PutBackup() {
        fs::create_directories(Backup().parent_path());
        std::ofstream(Backup(), std::ios::binary) << kBackup;
        fs::last_write_time(Backup(), fs::file_time_type::clock::now() - std::chrono::hours(2));
    }

    void SetStore(StoreFault fault) {
        fs::remove_all(store->Path());
        fs::remove_all(Dotfiles());
        fs::remove_all(SecondName().parent_path());
        switch (fault) {
            case StoreFault::None:
                store->Put(GateHive(model.gate));
                break;
            case StoreFault::Absent:
                break;
            case StoreFault::Junk:
                store->Put(kJunkStore);
                break;
            case StoreFault::Folder:  // root writes anywhere: a folder cannot be replaced
                fs::create_directories(store->Path());
                break;
        }
        // A folder cannot be linked to as a file; a link to a missing file is a first run.
        model.linked = fault != StoreFault::Folder && Pick(2) == 0;
        if (model.linked) {
            const fs::path target = Dotfiles() / fs::path(store->Path()).filename();
            fs::create_directories(Dotfiles());
            if (fs::exists(store->Path())) {
                fs::rename(store->Path(), target);
            }
            fs::create_symlink(fs::relative(target, Backup().parent_path()), store->Path());
        }
        // A file the player shares under a second name and lets others read; a save must keep
        // both. A missing store is a first run, whose file is the game's own.
        model.hardLinked = (fault == StoreFault::None || fault == StoreFault::Junk) && Pick(2) == 0;
        if (model.hardLinked) {
            fs::create_directories(SecondName().parent_path());
            fs::create_hard_link(fs::canonical(store->Path()), SecondName());
            fs::permissions(SecondName(), fs::perms(0644));
        }
        model.store = fault;
        ++counts[std::string("fault: store ") + kStoreFaultNames[static_cast<int>(fault)] +
                 (model.linked ? " through a link" : "") +
                 (model.hardLinked ? ", hard-linked and 0644" : "")];
    }

public:
    // ---- The steps, run from the test's table.
    TPoint OnCell(Cell cell) {
        // Clear of the title strip, which reaches two rows into the top row of tiles.
        return {ui::CellLeft(cell) + Between(2, 97), ui::CellTop(cell) + Between(3, 97)};
    }
    Cell AnyCell() { return {Between(1, board::kBoardSide), Between(1, board::kBoardSide)}; }

    void ClickBoard() {
        const Cell cell = AnyCell();
        if (model.dealt) {
            ModelClicksTile(cell);
        } else {
            ModelClicksFullPicture();
        }
        ClickAt(OnCell(cell));
    }

    // From x = 1: the toolkit's test events take (0, 0) for the window's centre.
    TPoint InTitleStrip() {
        return {Between(1, ui::kDragStrip.Right - 1), Between(0, ui::kDragStrip.Bottom - 1)};
    }

    void ClickTitleStrip() {
        const TPoint point = InTitleStrip();
        ClickAt(point);
    }

    void RightClickAndMenu() {
        struct Place {
            TPoint point;
            bool menu;
        };
        const Place places[] = {
            {OnCell(AnyCell()), model.dealt},  // a tile; the full picture has no menu
            {InTitleStrip(), true},
            {{Between(0, ui::kBoardLeft - 1), Between(40, 420)}, true},  // the frame
            {layer::CentreOf(*form1->Image1), false},
            {layer::CentreOf(*form1->Image3), false},
        };
        const Place& place = places[Pick(std::size(places))];
        ClickAt(place.point, TMouseButton::Right);
        const auto menu = layer::OpenMenu();
        EXPECT_EQ(menu.has_value(), place.menu) << place.point.X << "," << place.point.Y;
        if (menu) {
            EXPECT_EQ(*menu, std::vector<std::string>{"О программе..."});
            layer::CloseMenu();
        }
    }

    void AboutWindow() {
        ClickAt({3, 200}, TMouseButton::Right);
        ASSERT_TRUE(layer::OpenMenu());
        layer::ChooseMenuItem(0);
        EXPECT_FALSE(form1->Enabled());
        EXPECT_TRUE(form2->Showing());
        ClickAt(OnCell(AnyCell()));  // the main window waits
        if (Pick(2) == 0) {
            form2->Close();
        } else {
            layer::CloseFromSystem(*form2);
            layer::ProcessEvents();
        }
        EXPECT_TRUE(form1->Enabled());
        EXPECT_FALSE(form2->Showing());
    }

    // Pressed, a title button hides; released it shows again, and acts only when released on it.
    void PressTitleButton() {
        const bool closing = Pick(2) == 0;
        platform::TImage* button = closing ? form1->Image3 : form1->Image1;
        const TPoint centre = layer::CentreOf(*button);
        layer::Press(*form1, centre);
        EXPECT_FALSE(button->Visible());
        const bool completes = Pick(closing ? 8U : 2U) == 0;
        layer::Release(*form1, completes ? centre : TPoint{200, 250});
        if (!completes) {
            EXPECT_TRUE(button->Visible());
            return;
        }
        if (closing) {
            ++counts["closed and started again"];
            EXPECT_FALSE(form1->Showing());
            StartGame();
            return;
        }
        ++counts["minimized and restored"];
        EXPECT_EQ(form1->WindowState(), platform::TWindowState::Minimized);
        form1->SetWindowState(platform::TWindowState::Normal);
        EXPECT_TRUE(form1->Showing());
        EXPECT_TRUE(button->Visible());
    }

    // Through the game's own click handler, as fast as a solver can click.
    void SolveBoard() {
        if (!model.dealt) {
            ClickBoard();
            return;
        }
        std::vector<Cell> moves = testing_support::SolveBoard(model.pieces);
        if (moves.empty()) {
            ASSERT_TRUE(Solved(model.pieces))
                << "no solution for " << testing_support::FormatBoard(model.pieces);
            moves.push_back({1, 1});  // a dealt solved board is noticed at the next click
        }
        counts["solver moves"] += static_cast<int>(moves.size());
        for (const Cell cell : moves) {
            ModelClicksTile(cell);
            form1->ImgClick(form1->Tiles(cell.Column, cell.Row));
        }
        EXPECT_FALSE(model.dealt);
    }

    void BreakOrMendPicture() {
        const int number = Between(1, pictures::kPictureCount);
        static const std::pair<PictureFault, bool> kinds[] = {
            {PictureFault::None, false},     {PictureFault::None, false},
            {PictureFault::None, false},     {PictureFault::Removed, false},
            {PictureFault::Emptied, false},  {PictureFault::Garbage, false},
            {PictureFault::CutShort, false}, {PictureFault::Unreadable, false},
            {PictureFault::None, true},      {PictureFault::Removed, true},
        };
        const auto [fault, leftover] = kinds[Pick(std::size(kinds))];
        SetPicture(number, fault, leftover);
    }

    void BreakOrMendStore() {
        static const StoreFault kinds[] = {StoreFault::None, StoreFault::None, StoreFault::Absent,
                                           StoreFault::Junk, StoreFault::Folder};
        SetStore(kinds[Pick(std::size(kinds))]);
    }

    // ---- The invariants.
    void CheckTile(const ui::MImage* tile) {
        const platform::TBitmap& image = tile->Picture();
        ASSERT_EQ(image.Width(), board::kCellSize);
        ASSERT_EQ(image.Height(), board::kCellSize);
        const bool hole = tile->Piece == board::kHole;
        const platform::TBitmap& source = hole ? form1->Image2->Picture() : Picture(model.shown);
        const int left = hole ? tile->Left() : board::PieceLeft(tile->Piece);
        const int top = hole ? tile->Top() : board::PieceTop(tile->Piece);
        for (int y = 0; y < board::kCellSize; ++y) {
            for (int x = 0; x < board::kCellSize; ++x) {
                const platform::TColor expected =
                    x == 0 || y == 0 ? platform::kBlack : source.Pixel(left + x, top + y);
                ASSERT_EQ(image.Pixel(x, y), expected) << "tile " << tile->Tag << " (piece "
                                                       << tile->Piece << ") at " << x << "," << y;
            }
        }
    }

    // Sizes tell the files apart well enough, and cost little to read.
    static std::uintmax_t SizeOf(const std::string& path) {
        std::error_code error;
        return fs::is_regular_file(path, error) ? fs::file_size(path, error) : 0;
    }

    void CheckFiles() {
        for (int number = 1; number <= pictures::kPictureCount; ++number) {
            const PictureFile& file = model.files[static_cast<std::size_t>(number)];
            const std::string stored = pictures::StoredName(number);
            switch (file.fault) {
                case PictureFault::None:
                    EXPECT_EQ(SizeOf(stored), PictureBytes(number).size()) << stored;
                    break;
                case PictureFault::Removed:
                    EXPECT_FALSE(fs::exists(stored)) << stored;
                    break;
                case PictureFault::Emptied:
                    EXPECT_TRUE(fs::is_regular_file(stored) && fs::file_size(stored) == 0)
                        << stored;
                    break;
                case PictureFault::Garbage:
                    EXPECT_EQ(filetest::ReadAll(stored), kGarbage) << stored;
                    break;
                case PictureFault::CutShort:
                    EXPECT_EQ(SizeOf(stored), CutShort(number).size()) << stored;
                    break;
                case PictureFault::Unreadable:
                    EXPECT_TRUE(fs::is_directory(stored)) << stored;
                    break;
            }
            EXPECT_EQ(fs::exists(pictures::ReadingName(number)), file.leftover)
                << pictures::ReadingName(number);
        }
    }

    void CheckStore() {
        switch (model.store) {
            case StoreFault::None:
                EXPECT_TRUE(StoreHolds(GateHive(model.gate)));
                break;
            case StoreFault::Absent:
                EXPECT_FALSE(fs::exists(store->Path()));
                break;
            case StoreFault::Junk:
                EXPECT_EQ(store->Held(), kJunkStore);
                break;
            case StoreFault::Folder:
                EXPECT_TRUE(fs::is_directory(store->Path()));
                break;
        }
        EXPECT_EQ(fs::is_symlink(store->Path()), model.linked);
        if (model.store == StoreFault::None || model.store == StoreFault::Junk) {
            EXPECT_EQ(static_cast<unsigned>(fs::status(store->Path()).permissions()),
                      model.hardLinked ? 0644u : 0600u);
        }
        if (model.hardLinked) {
            EXPECT_TRUE(fs::equivalent(store->Path(), SecondName()));
            EXPECT_EQ(fs::hard_link_count(SecondName()), 2u);
        }
        EXPECT_EQ(filetest::ReadText(Backup()), kBackup);
        // No temporary file of a failed save stays behind, beside the link or its target.
        EXPECT_EQ(store->Strays(), std::vector<std::string>{Backup().filename()});
        if (model.linked) {
            for (const auto& entry : fs::directory_iterator(Dotfiles())) {
                EXPECT_EQ(entry.path().filename(), fs::path(store->Path()).filename());
            }
        }
    }

    void CheckGame() {
        if (model.dealPending) {
            model.pieces = Pieces();
            model.dealPending = false;
        }
        std::vector<std::string> texts;
        for (const testing_support::Report& report : reports) {
            texts.push_back(report.text);
            const bool opening = report.text.starts_with("Cannot open file ");
            ++counts["report \"" + (opening ? "Cannot open file Graph/<n>.bmp." : report.text) +
                     "\""];
        }
        EXPECT_EQ(texts, model.reports);
        EXPECT_EQ(form1->PictureNo, model.pictureNo);
        EXPECT_EQ(form1->Im->Showing(), !model.dealt);
        EXPECT_TRUE(form1->Enabled());
        if (model.dealt) {
            board::Board sorted = Pieces();
            std::sort(sorted.Pieces.begin(), sorted.Pieces.end());
            for (int piece = 1; piece <= board::kCellCount; ++piece) {
                ASSERT_EQ(sorted.Pieces[static_cast<std::size_t>(piece - 1)], piece)
                    << testing_support::FormatBoard(Pieces());
            }
            EXPECT_EQ(testing_support::FormatBoard(Pieces()),
                      testing_support::FormatBoard(model.pieces));
            for (int index = 1; index <= board::kCellCount; ++index) {
                const Cell cell = board::CellOf(index);
                CheckTile(Tile(cell.Column, cell.Row));
            }
        }
        CheckFiles();
        CheckStore();
    }
};

TEST_F(SoakTest, HoursOfPlayOnFailingFilesLoseNothing) {
    const std::uint64_t seed = Setting("PAVIMO_SOAK_SEED", std::random_device{}());
    const auto seconds =
        std::chrono::seconds(Setting("PAVIMO_SOAK_SECONDS", PAVIMO_SOAK_DEFAULT_SECONDS));
    std::cout << "soak seed " << seed << " for " << seconds.count()
              << " s; replay with PAVIMO_SOAK_SEED=" << seed << std::endl;
    rng.seed(seed);

    for (int number = 1; number <= pictures::kPictureCount; ++number) {
        SetPicture(number, PictureFault::None, false);
    }
    PutBackup();
    StartGame();
    CheckGame();

    struct Step {
        const char* name;
        int weight;
        void (SoakTest::*run)();
    };
    static const Step kSteps[] = {
        {"click on the board", 40, &SoakTest::ClickBoard},
        {"click on the title strip", 4, &SoakTest::ClickTitleStrip},
        {"right click", 6, &SoakTest::RightClickAndMenu},
        {"About window", 2, &SoakTest::AboutWindow},
        {"title button pressed", 6, &SoakTest::PressTitleButton},
        {"board solved by the solver", 6, &SoakTest::SolveBoard},
        {"picture file broken or mended", 8, &SoakTest::BreakOrMendPicture},
        {"store broken or mended", 3, &SoakTest::BreakOrMendStore},
    };
    int totalWeight = 0;
    for (const Step& step : kSteps) {
        totalWeight += step.weight;
    }

    const auto end = std::chrono::steady_clock::now() + seconds;
    int steps = 0;
    while (std::chrono::steady_clock::now() < end && !HasFailure()) {
        int roll = Pick(static_cast<std::size_t>(totalWeight));
        const Step* step = kSteps;
        while (roll >= step->weight) {
            roll -= step->weight;
            ++step;
        }
        ++steps;
        ++counts[step->name];
        SCOPED_TRACE(testing::Message()
                     << "seed " << seed << ", step " << steps << ": " << step->name);
        reports.clear();
        model.reports.clear();
        (this->*step->run)();
        CheckGame();
    }

    std::cout << steps << " steps:";
    for (const auto& [name, count] : counts) {
        std::cout << "\n  " << name << ": " << count;
    }
    std::cout << std::endl;
    if (HasFailure()) {
        std::cout << "failed at step " << steps << "; replay with PAVIMO_SOAK_SEED=" << seed
                  << std::endl;
    }
}

}  // namespace
