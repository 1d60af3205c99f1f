// Draws the game's pictures: the window skin, its buttons, icons and logo, and the ten
// puzzle pictures. Run it from the repository's root (or name the root) to refresh them.
//
//   pavimo-assetgen [--preview FILE.png] [--pictures DIR] [ROOT]
//
// --preview draws everything together into one PNG; --pictures writes the ten pictures as
// PNG files to look at. Either of them writes nothing else.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/assetgen/Assets.h"
#include "tools/assetgen/Pictures.h"

namespace {

bool Write(const std::filesystem::path& path, const assetgen::Bytes& bytes) {
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path root = ".";
    std::filesystem::path preview;
    std::filesystem::path pictures;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--preview" && i + 1 < argc) {
            preview = argv[++i];
        } else if (arg == "--pictures" && i + 1 < argc) {
            pictures = argv[++i];
        } else if (!arg.empty() && arg[0] != '-') {
            root = arg;
        } else {
            std::cerr << "usage: pavimo-assetgen [--preview FILE.png] [--pictures DIR] [ROOT]\n";
            return 2;
        }
    }
    try {
        if (!pictures.empty()) {
            const auto all = assetgen::DrawPictures();
            for (std::size_t i = 0; i < all.size(); ++i) {
                const auto path = pictures / (std::to_string(i + 1) + ".png");
                if (!Write(path, assetgen::EncodePng(all[i].pixels))) {
                    std::cerr << "cannot write " << path << '\n';
                    return 1;
                }
            }
        }
        if (!preview.empty() && !Write(preview, assetgen::EncodePng(assetgen::DrawPreview()))) {
            std::cerr << "cannot write " << preview << '\n';
            return 1;
        }
        if (!preview.empty() || !pictures.empty()) {
            return 0;
        }
        for (const assetgen::GeneratedFile& file : assetgen::GenerateAssets()) {
            if (!Write(root / file.path, file.bytes)) {
                std::cerr << "cannot write " << (root / file.path) << '\n';
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "pavimo-assetgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
