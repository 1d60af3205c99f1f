// Opening a picture (rename, read, decode, rename back) against the plain
// read of the same 400 x 400 24-bit file into memory, and the hive file at its size limit.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "board/Cutting.h"
#include "pictures/PictureFiles.h"
#include "pictures/PictureNames.h"
#include "platform/core/BmpReader.h"
#include "platform/core/Errors.h"
#include "platform/core/FileRename.h"
#include "platform/core/RegFile.h"
#include "platform/core/RegistryStore.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/TempFolder.h"

namespace {

using board::kPictureSize;

// A Graph folder holding picture 1, worked in as the current folder.
class PictureFolder {
public:
    PictureFolder() : inside_(folder_.Root()) {
        std::filesystem::create_directory("Graph");
        bmptest::WriteFile(pictures::StoredName(1),
                           bmptest::Solid24(kPictureSize, kPictureSize, 0x336699));
    }

private:
    filetest::TempFolder folder_;
    filetest::InFolder inside_;
};

void OpenPicture(benchmark::State& state) {
    const PictureFolder folder;
    platform::TBitmap shown;
    for (auto _ : state) {
        std::int32_t pictureNo = 0;
        pictures::OpenPicture(pictureNo,
                              [&](platform::TBitmap&& bitmap) { shown = std::move(bitmap); });
        benchmark::DoNotOptimize(shown.Bits());
    }
}

void PlainRead(benchmark::State& state) {
    const PictureFolder folder;
    for (auto _ : state) {
        std::ifstream in(pictures::StoredName(1), std::ios::binary | std::ios::ate);
        std::vector<char> bytes(static_cast<std::size_t>(in.tellg()));
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
}

// The two parts of opening that the plain read does not have.
void DecodeOnly(benchmark::State& state) {
    const auto bytes = bmptest::Solid24(kPictureSize, kPictureSize, 0x336699);
    for (auto _ : state) {
        const platform::TBitmap bitmap = platform::DecodeBmp(bytes);
        benchmark::DoNotOptimize(bitmap.Bits());
    }
}

// The reader on each of the game's own pictures, one bitmap variant each.
void DecodeVariant(benchmark::State& state) {
    static constexpr const char* kVariants[] = {"",
                                                "24-bit",
                                                "4-bit RLE4",
                                                "8-bit",
                                                "32-bit bit fields",
                                                "16-bit 5-6-5",
                                                "8-bit RLE8",
                                                "24-bit top-down",
                                                "24-bit V4 header",
                                                "32-bit V5 header",
                                                "24-bit core header"};
    const auto number = static_cast<std::size_t>(state.range(0));
    std::ifstream in(std::string(PAVIMO_SOURCE_DIR "/Graph/") + std::to_string(number) + ".grl",
                     std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    for (auto _ : state) {
        const platform::TBitmap bitmap = platform::DecodeBmp(bytes);
        benchmark::DoNotOptimize(bitmap.Bits());
    }
    state.SetLabel(kVariants[number]);
}

// Reading a 1 GiB file (sparse) that the headers settle: a header no picture has (zero planes,
// zero width) before zeros, and a 400 x 400 picture with junk after its pixels.
void LoadOversized(benchmark::State& state) {
    const filetest::TempFolder folder;
    bmptest::Bytes start;
    if (state.range(0) == 0) {
        start = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40};
        state.SetLabel("zero planes and width");
    } else {
        start = bmptest::Solid24(kPictureSize, kPictureSize, 0x336699);
        state.SetLabel("picture, then junk");
    }
    const std::string name = folder.File("big.bmp", start);
    std::filesystem::resize_file(name, start.size() + (std::uintmax_t{1} << 30));
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(platform::LoadBitmapFile(name).Bits());
        } catch (const platform::EInvalidGraphic&) {
        }
    }
}

void RenameThereAndBack(benchmark::State& state) {
    const PictureFolder folder;
    for (auto _ : state) {
        platform::RenameFile(pictures::StoredName(1), pictures::ReadingName(1));
        platform::RenameFile(pictures::ReadingName(1), pictures::StoredName(1));
    }
}

}  // namespace

// A start-up's or a save's work on a hive file at the size limit, all blank lines: the most
// lines such a file can hold, and so the bound on what a store can cost.
void HiveAtTheLimit(benchmark::State& state) {
    std::string text = "REGEDIT4\n";
    text.resize(platform::store::kMaxHiveBytes, '\n');
    const platform::RegValue gate{platform::kRegDword, {4, 0, 0, 0}};
    for (auto _ : state) {
        auto hive = platform::RegFile::Parse(text);
        hive->SetValue("HKEY_CURRENT_USER\\Software\\Pavimo", "gate", gate);
        benchmark::DoNotOptimize(hive->Format());
    }
}

BENCHMARK(OpenPicture)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadOversized)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(RenameThereAndBack)->Unit(benchmark::kMicrosecond);
BENCHMARK(DecodeVariant)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK(HiveAtTheLimit)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
