/*
 * Reduces a set of 0x00RRGGBB colours to a palette and maps images onto it. ChoosePalette builds
 * an exact histogram of the pixel colours. If the distinct colours fit, it returns them unchanged.
 * Otherwise it repeatedly splits the box with the largest weighted error at the pixel-count median
 * of its widest channel. It then turns each box's mean into a colour and refines those colours
 * with six k-means rounds through Nearest. ToIndexed maps each distinct pixel colour once through
 * a cache and pads the palette, and Quantize chains the two. The same 3:4:2 red, green and blue
 * weights drive both the split error and Nearest.
 */
#include "tools/assetgen/Palette.h"

#include <algorithm>
#include <array>
#include <map>

namespace assetgen {

namespace {

// One distinct colour and the number of pixels that have it.
struct Entry {
    std::uint32_t color;
    std::uint64_t count;
};

// Channel 0 is red, 1 is green and 2 is blue, taken with shifts of 16, 8 and 0.
int ChannelOf(std::uint32_t color, int channel) {
    return static_cast<int>((color >> (16 - 8 * channel)) & 0xffu);
}

// The eye tells greens apart best and blues worst.
constexpr std::array<std::int64_t, 3> kWeights = {3, 4, 2};

// Weighted squared distance. For pure red against black it is 3 * 255 * 255 = 195075.
std::int64_t Distance(std::uint32_t a, std::uint32_t b) {
    const std::int64_t dr = static_cast<std::int64_t>((a >> 16) & 0xffu) - ((b >> 16) & 0xffu);
    const std::int64_t dg = static_cast<std::int64_t>((a >> 8) & 0xffu) - ((b >> 8) & 0xffu);
    const std::int64_t db = static_cast<std::int64_t>(a & 0xffu) - (b & 0xffu);
    return kWeights[0] * dr * dr + kWeights[1] * dg * dg + kWeights[2] * db * db;
}

// A group of histogram entries with its count-weighted mean, its weighted total squared error, and
// the channel with the largest weighted spread, which is the channel a split uses.
struct Box {
    std::vector<Entry> entries;
    std::array<double, 3> mean{};
    double error = 0;
    int widestChannel = 0;
};

// Callers pass non-empty groups, because the mean divides by the total count. The split below
// leaves at least one entry on each side.
Box Measure(std::vector<Entry> entries) {
    Box box{std::move(entries)};
    double total = 0;
    for (const Entry& e : box.entries) {
        total += static_cast<double>(e.count);
        for (int c = 0; c < 3; ++c) {
            box.mean[static_cast<std::size_t>(c)] +=
                static_cast<double>(ChannelOf(e.color, c)) * static_cast<double>(e.count);
        }
    }
    for (double& m : box.mean) {
        m /= total;
    }
    std::array<double, 3> spread{};
    for (const Entry& e : box.entries) {
        for (int c = 0; c < 3; ++c) {
            const auto i = static_cast<std::size_t>(c);
            const double d = ChannelOf(e.color, c) - box.mean[i];
            spread[i] += d * d * static_cast<double>(e.count) * static_cast<double>(kWeights[i]);
        }
    }
    // A box holding one colour has error 0, so it is never picked for splitting.
    box.error = spread[0] + spread[1] + spread[2];
    box.widestChannel =
        static_cast<int>(std::max_element(spread.begin(), spread.end()) - spread.begin());
    return box;
}

std::uint32_t ColorOf(const std::array<double, 3>& mean) {
    return Pack({mean[0], mean[1], mean[2]});
}

}  // namespace

// Every index must lie within the palette.
Image IndexedImage::ToImage() const {
    Image image(width, height);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        image.pixels[i] = palette[indices[i]];
    }
    return image;
}

std::vector<std::uint32_t> ChoosePalette(const std::vector<std::uint32_t>& pixels, int maxColors) {
    std::map<std::uint32_t, std::uint64_t> histogram;
    for (std::uint32_t p : pixels) {
        ++histogram[p];
    }
    std::vector<Entry> entries;
    for (const auto& [color, count] : histogram) {
        entries.push_back({color, count});
    }
    const auto limit = static_cast<std::size_t>(maxColors);
    if (entries.size() <= limit) {
        std::vector<std::uint32_t> exact;
        for (const Entry& e : entries) {
            exact.push_back(e.color);
        }
        return exact;
    }

    std::vector<Box> boxes;
    boxes.push_back(Measure(entries));
    while (boxes.size() < limit) {
        std::size_t worst = 0;
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            if (boxes[i].error > boxes[worst].error) {
                worst = i;
            }
        }
        Box& box = boxes[worst];
        // When even the worst box holds one colour or has no error, nothing can be split, and
        // fewer than maxColors colours come out.
        if (box.entries.size() < 2 || box.error <= 0) {
            break;
        }
        const int channel = box.widestChannel;
        // Ties on the channel are broken by the whole colour, so the split order does not depend
        // on how std::sort orders equal elements.
        std::sort(box.entries.begin(), box.entries.end(),
                  [channel](const Entry& a, const Entry& b) {
                      const int ca = ChannelOf(a.color, channel);
                      const int cb = ChannelOf(b.color, channel);
                      return ca != cb ? ca < cb : a.color < b.color;
                  });
        std::uint64_t total = 0;
        for (const Entry& e : box.entries) {
            total += e.count;
        }
        std::uint64_t running = 0;
        // The split is the first point where the running count reaches half the total, and it
        // always leaves at least one entry above. Counts 1, 1, 6 split as {1, 1} | {6}, and counts
        // 6, 1, 1 split as {6} | {1, 1}.
        std::size_t split = 1;
        for (std::size_t i = 0; i + 1 < box.entries.size(); ++i) {
            running += box.entries[i].count;
            split = i + 1;
            if (running * 2 >= total) {
                break;
            }
        }
        std::vector<Entry> upper(box.entries.begin() + static_cast<std::ptrdiff_t>(split),
                                 box.entries.end());
        box.entries.resize(split);
        // The worst box is re-measured in place before the push_back, because growing `boxes` may
        // reallocate it and leave `box` dangling.
        box = Measure(std::move(box.entries));
        boxes.push_back(Measure(std::move(upper)));
    }

    std::vector<std::uint32_t> palette;
    for (const Box& box : boxes) {
        palette.push_back(ColorOf(box.mean));
    }
    // Each k-means round assigns every distinct colour, weighted by its count, to its nearest
    // palette colour. Each palette colour then moves to the mean of its members. A colour that
    // attracts nothing keeps its value.
    for (int round = 0; round < 6; ++round) {
        std::vector<std::array<double, 4>> sums(palette.size(), {0, 0, 0, 0});
        for (const Entry& e : entries) {
            auto& s = sums[Nearest(palette, e.color)];
            for (int c = 0; c < 3; ++c) {
                s[static_cast<std::size_t>(c)] +=
                    static_cast<double>(ChannelOf(e.color, c)) * static_cast<double>(e.count);
            }
            s[3] += static_cast<double>(e.count);
        }
        for (std::size_t i = 0; i < palette.size(); ++i) {
            if (sums[i][3] > 0) {
                palette[i] = ColorOf(
                    {sums[i][0] / sums[i][3], sums[i][1] / sums[i][3], sums[i][2] / sums[i][3]});
            }
        }
    }
    // Boxes or k-means rounds can end on the same packed colour, so duplicates are removed. The
    // palette may come out shorter and is ordered by numeric value.
    std::sort(palette.begin(), palette.end());
    palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
    return palette;
}

// Ties go to the earliest index. An empty range returns `first`. The result is narrowed to 8 bits.
std::uint8_t Nearest(const std::vector<std::uint32_t>& palette, std::uint32_t color,
                     std::size_t first, std::size_t last) {
    last = std::min(last, palette.size());
    std::size_t best = first;
    std::int64_t bestDistance = INT64_MAX;
    for (std::size_t i = first; i < last; ++i) {
        const std::int64_t d = Distance(palette[i], color);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

IndexedImage ToIndexed(const Image& image, std::vector<std::uint32_t> palette, int paletteSize) {
    IndexedImage indexed{image.width, image.height, std::move(palette), {}};
    // Each distinct pixel colour searches the palette only once.
    std::map<std::uint32_t, std::uint8_t> cache;
    indexed.indices.reserve(image.pixels.size());
    for (std::uint32_t p : image.pixels) {
        auto it = cache.find(p);
        if (it == cache.end()) {
            it = cache.emplace(p, Nearest(indexed.palette, p)).first;
        }
        indexed.indices.push_back(it->second);
    }
    // Padding uses 0, which is black.
    indexed.palette.resize(static_cast<std::size_t>(paletteSize), 0);
    return indexed;
}

IndexedImage Quantize(const Image& image, int maxColors, int paletteSize) {
    return ToIndexed(image, ChoosePalette(image.pixels, maxColors), paletteSize);
}

}  // namespace assetgen
