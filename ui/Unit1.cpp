/*
 * Builds and runs the main window: a background, a hidden full picture, sixteen tiles and two
 * caption buttons. FormCreate reads the saved picture number, loads that picture into Im and deals
 * it. Tiles show squares cut from Im's canvas. A click slides a tile into the adjacent hole by
 * copying images and swapping the Piece values kept in Tiles. When the pieces are in order,
 * progress is saved and Im is shown over the board; clicking Im then loads a picture and deals
 * again.
 */
#include "ui/Unit1.h"

#include "pictures/PictureFiles.h"
#include "pictures/Progress.h"
#include "platform/core/Errors.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Resources.h"
#include "ui/Layout.h"
#include "ui/TilePaint.h"
#include "ui/Unit2.h"

namespace ui {

// Set by the constructor and cleared only by the window it points to, so a later window's pointer
// survives an earlier one's destruction.
TForm1* Form1 = nullptr;

using board::Cell;
using platform::TImage;

TForm1::TForm1(std::unique_ptr<board::RandomSource> random)
    : TForm(Border::None, kWindowWidth, kWindowHeight, "Pavimo"), random_(std::move(random)) {
    Form1 = this;
    // Created back to front: a control made later lies above those made before it.
    Image2 = new TImage(this, 0, 0, kWindowWidth, kWindowHeight);
    Image2->SetPicture(platform::ResourceBitmap(":/background.bmp"));

    // Stays hidden while play goes on, but its canvas is still where PaintPiece cuts each piece
    // from.
    Im = new TImage(this, kBoardLeft, kBoardTop, board::kPictureSize, board::kPictureSize);
    Im->SetVisible(false);
    Im->SetCursor(platform::TCursor::HandPoint);
    Im->OnClick = [this] { ImClick(); };

    Image1 = new TImage(this, kMinimizeButton.Left, kMinimizeButton.Top, kMinimizeButton.Width(),
                        kMinimizeButton.Height());
    Image1->SetPicture(platform::ResourceBitmap(":/minimize.bmp"));
    Image1->OnMouseDown = [this](platform::TMouseButton) { Image1MouseDown(); };
    Image1->OnMouseUp = [this](platform::TMouseButton) { Image1MouseUp(); };
    Image1->OnClick = [this] { Image1Click(); };

    Image3 = new TImage(this, kCloseButton.Left, kCloseButton.Top, kCloseButton.Width(),
                        kCloseButton.Height());
    Image3->SetPicture(platform::ResourceBitmap(":/close.bmp"));
    Image3->SetHint("Закрыть");
    Image3->OnMouseDown = [this](platform::TMouseButton) { Image3MouseDown(); };
    Image3->OnMouseUp = [this](platform::TMouseButton) { Image3MouseUp(); };
    Image3->OnClick = [this] { Image3Click(); };

    PopupMenu1 = std::make_unique<platform::TPopupMenu>(this);
    N1 = PopupMenu1->Add("О программе...");
    N1->OnClick = [this] { N1Click(); };
    Image2->PopupMenu = PopupMenu1.get();
    // One menu serves the background, the title strip and, through BuildBoard, every tile.
    CaptionMenu = PopupMenu1.get();

    // Points on the drag strip report as caption, so the system drags this frameless window.
    // Client (100, 20) lies in x 0..370 and y 0..30 and gives Caption; (380, 10), on the minimize
    // button, gives Client.
    OnHitTest = [this](int x, int y) { return WMNCHitTest(x, y); };

    // FormCreate is handed to Application->Run rather than called here.
    platform::Application->Run([this] { FormCreate(); });
}

TForm1::~TForm1() {
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

void TForm1::FormCreate() {
    // The tiles must exist before Mix, which writes each one's Piece and canvas through Tiles.
    BuildBoard();
    ReadSavedProgress();
    try {
        Open_Picture();
    } catch (const platform::Exception&) {
        // The empty full picture covers the board, so a click on it tries the next picture.
        ShowFullPicture();
        // The board is left undealt and the error still reaches the caller.
        throw;
    }
    Mix();
    Im->SetVisible(false);
    // The tiles were created after Im and lie above it; raising Im now means that showing it later
    // covers the whole board.
    Im->BringToFront();
}

void TForm1::BuildBoard() {
    for (int column = 1; column <= board::kBoardSide; ++column) {
        for (int row = 1; row <= board::kBoardSide; ++row) {
            const Cell cell{column, row};
            auto* tile =
                new MImage(this, CellLeft(cell), CellTop(cell), board::kCellSize, board::kCellSize);
            // ImgClick turns this index back into the tile's cell with CellOf.
            tile->Tag = board::CellIndex(cell);
            tile->OnClick = [this, tile] { ImgClick(tile); };
            tile->PopupMenu = PopupMenu1.get();
            Tiles(column, row) = tile;
        }
    }
}

void TForm1::ReadSavedProgress() {
    try {
        const std::optional<std::int32_t> stored = pictures::ReadStoredProgress();
        PictureNo = stored.value_or(0);
        // A first run's board does not wait for the disk: the store is written while it is drawn.
        if (!stored) {
            // Runs while the first board is drawn; WaitForStore later waits for it and reports its
            // failure.
            storeWritten_ = pictures::CreateProgress();
        }
    } catch (const platform::ERegistryException& error) {
        // Play goes on as on a first run; the stored value is left for the player to see.
        PictureNo = 0;
        platform::Application->ShowError(error.Message());
    }
}

void TForm1::WaitForStore() {
    // Invalid when no first-run store was started, or when it was already waited on, since get()
    // leaves a future invalid.
    if (!storeWritten_.valid()) {
        return;
    }
    try {
        // Rethrows any exception the write raised.
        storeWritten_.get();
    } catch (const platform::ERegistryException& error) {
        platform::Application->ShowError(error.Message());
    }
}

void TForm1::SaveProgress() {
    // The save must not start before the first-run store has been written.
    WaitForStore();
    try {
        pictures::SaveProgress(PictureNo);
    } catch (const platform::ERegistryException& error) {
        platform::Application->ShowError(error.Message());
    }
}

void TForm1::ShowFullPicture() {
    Im->BringToFront();
    Im->SetVisible(true);
}

void TForm1::ImgClick(MImage* Sender) {
    const Cell cell = board::CellOf(Sender->Tag);
    int holeColumn = 0;
    int holeRow = 0;
    // True only when a neighbouring cell holds the hole; otherwise holeColumn and holeRow keep
    // their zeros.
    if (GetNear(cell.Column, cell.Row, holeColumn, holeRow)) {
        MImage* hole = Tiles(holeColumn, holeRow);
        // The hole's tile takes the clicked image before the clicked tile is repainted as the
        // hole; the other way round, that image would be lost.
        CopyTile(hole->Canvas(), Sender->Canvas());
        PaintHole(Sender->Canvas(), Image2->Canvas(), Sender->Left(), Sender->Top());
        DrawOutline(Sender->Canvas());
        // Swaps the Piece values, so Victory sees the moved tile.
        board::ExchangePieces(Tiles, cell, {holeColumn, holeRow});
    }
    // Checked after every click, even one that moved nothing.
    if (Victory()) {
        SaveProgress();
        ShowFullPicture();
    }
}

void TForm1::ImClick() {
    Open_Picture();
    Mix();
    Im->SetVisible(false);
}

void TForm1::N1Click() {
    SetEnabled(false);
    Form2->Show();
}

bool TForm1::GetNear(int column, int row, int& holeColumn, int& holeRow) const {
    const auto hole = board::GetNear(Tiles, {column, row});
    if (hole) {
        holeColumn = hole->Column;
        holeRow = hole->Row;
    }
    return hole.has_value();
}

bool TForm1::Victory() const {
    return board::Victory(Tiles);
}

void TForm1::Mix() {
    // The entry for the cell with index i is order[i - 1], matching TileGrid's slots.
    const board::Order order = board::DealOrder(*random_);
    for (int row = 1; row <= board::kBoardSide; ++row) {
        for (int column = 1; column <= board::kBoardSide; ++column) {
            MImage* tile = Tiles(column, row);
            const std::int32_t piece =
                order[static_cast<std::size_t>(board::CellIndex({column, row}) - 1)];
            tile->Piece = piece;
            // The hole shows the background behind the board, so it matches the window around it.
            if (piece == board::kHole) {
                PaintHole(tile->Canvas(), Image2->Canvas(), tile->Left(), tile->Top());
            } else {
                PaintPiece(tile->Canvas(), Im->Canvas(), piece);
            }
            DrawOutline(tile->Canvas());
        }
    }
}

void TForm1::Open_Picture() {
    pictures::OpenPicture(
        PictureNo, [this](platform::TBitmap&& picture) { Im->SetPicture(std::move(picture)); });
}

bool TForm1::inbox(int X, int Y) const {
    // The hit test gives screen coordinates, but the drag strip is defined in client coordinates.
    const platform::TPoint client = ScreenToClient({X, Y});
    return InDragStrip(client.X, client.Y);
}

platform::HitTest TForm1::WMNCHitTest(int X, int Y) const {
    return inbox(X, Y) ? platform::HitTest::Caption : platform::HitTest::Client;
}

void TForm1::Image1MouseDown() {
    // Hiding the button while it is pressed lets the background beneath show through;
    // Image1MouseUp shows it again.
    Image1->SetVisible(false);
}
void TForm1::Image1MouseUp() {
    Image1->SetVisible(true);
}
void TForm1::Image1Click() {
    platform::Application->Minimize();
}
void TForm1::Image3MouseDown() {
    Image3->SetVisible(false);
}
void TForm1::Image3MouseUp() {
    Image3->SetVisible(true);
}
void TForm1::Image3Click() {
    Close();
}

}  // namespace ui
