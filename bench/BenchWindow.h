#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "board/Shuffle.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/TempFolder.h"
#include "ui/Unit1.h"

namespace bench_support {

// The main window offscreen, in a private folder holding picture 1.
class BenchWindow {
public:
    BenchWindow() : inside_(folder_.Root()) {
        setenv("XDG_STATE_HOME", folder_.Path("state").c_str(), 1);
        std::filesystem::create_directory("Graph");
        platform::TBitmap picture(board::kPictureSize, board::kPictureSize);
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                picture.SetPixel(
                    x, y,
                    platform::RGB(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 99));
            }
        }
        bmptest::WriteFile("Graph/1.grl", bmptest::Picture24(picture));
    }

    // Created as the program creates it: the board built, the progress read, picture 1 dealt.
    ui::TForm1& Start() {
        form_.reset();
        form_ = std::make_unique<ui::TForm1>(std::make_unique<board::SeededRandom>(7));
        return *form_;
    }

private:
    filetest::TempFolder folder_;
    filetest::InFolder inside_;
    std::unique_ptr<ui::TForm1> form_;
};

}  // namespace bench_support
