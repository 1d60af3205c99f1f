#pragma once

#include <array>
#include <cstdint>
#include <future>
#include <memory>

#include "board/Board.h"
#include "board/Shuffle.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Menu.h"

namespace ui {

// A tile of the board: a picture control that knows which piece it shows.
class MImage : public platform::TImage {
public:
    using TImage::TImage;
    // 1..16, 16 being the hole; 0 until the first deal.
    std::int32_t Piece = 0;
};

// The sixteen tiles, indexed [column, row] from 1. The tiles' Piece fields
// are the only record of the pieces; the rules read and write them through here.
class TileGrid {
public:
    MImage*& operator()(int column, int row) { return tiles_[Slot({column, row})]; }
    std::int32_t& PieceAt(board::Cell cell) { return tiles_[Slot(cell)]->Piece; }
    std::int32_t PieceAt(board::Cell cell) const { return tiles_[Slot(cell)]->Piece; }

private:
    static std::size_t Slot(board::Cell cell) {
        return static_cast<std::size_t>(board::CellIndex(cell) - 1);
    }
    std::array<MImage*, board::kCellCount> tiles_{};
};

// The game's main window.
class TForm1 : public platform::TForm {
public:
    explicit TForm1(
        std::unique_ptr<board::RandomSource> random = std::make_unique<board::ClockRandom>());
    ~TForm1() override;

    platform::TImage* Im;      // the full picture, and the source of the pieces
    platform::TImage* Image2;  // the background
    platform::TImage* Image3;  // the close button
    platform::TImage* Image1;  // the minimize button
    std::unique_ptr<platform::TPopupMenu> PopupMenu1;
    platform::TMenuItem* N1;
    TileGrid Tiles;
    std::int32_t PictureNo = 0;

    void FormCreate();
    void ImgClick(MImage* Sender);
    void ImClick();
    void N1Click();

    bool GetNear(int column, int row, int& holeColumn, int& holeRow) const;
    bool Victory() const;
    void Mix();
    void Open_Picture();

    // Whether a point in screen coordinates lies on the title strip.
    bool inbox(int X, int Y) const;
    platform::HitTest WMNCHitTest(int X, int Y) const;

    void Image1MouseDown();
    void Image1MouseUp();
    void Image1Click();
    void Image3MouseDown();
    void Image3MouseUp();
    void Image3Click();

    // Waits until a first run's store, made while the first frame is drawn, is written, and
    // reports its failure.
    void WaitForStore();

private:
    void BuildBoard();
    void ReadSavedProgress();
    void SaveProgress();
    void ShowFullPicture();

    std::unique_ptr<board::RandomSource> random_;
    // A first run's store while it is written; its destruction waits for the write.
    std::future<void> storeWritten_;
};

extern TForm1* Form1;

}  // namespace ui
