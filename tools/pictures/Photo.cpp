// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "Photo.h"

#include "JpegEncoder.h"
#include "JpegLayout.h"
#include "RgbImage.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <bit>
#include <optional>
#include <random>
#include <stdexcept>
#include <utility>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr std::size_t kStreamSize = 116652;
constexpr std::size_t kHeaderSize = 623; // SOI up to the end of the scan header
constexpr std::size_t kEntropySize = kStreamSize - kHeaderSize - 2;
constexpr std::size_t kStuffedZeros = 432;

// Sharpening amount in 1/256; 4.0 is far more than a photograph can take.
constexpr int kMaxAmount = 1024;
constexpr int kMaxProposals = 200000;
constexpr std::mt19937::result_type kTweakSeed = 451300;

constexpr int kMcuSize = 16;
constexpr int kMcusAcross = (kWidth + kMcuSize - 1) / kMcuSize;
constexpr int kMcuRows = (kHeight + kMcuSize - 1) / kMcuSize;
constexpr int kMcuCount = kMcusAcross * kMcuRows;
constexpr int kDistanceBits = std::bit_width(unsigned(kMcuCount));

RgbImage LoadPhoto(const std::string& path)
{
    const QImage file(QString::fromStdString(path));
    if (file.isNull())
        throw std::runtime_error("cannot read " + path);
    const QImage rgb = file.convertToFormat(QImage::Format_RGB888);
    if (rgb.width() < kWidth || rgb.height() != kHeight)
        throw std::runtime_error(path + ": expected 300 rows of at least 400 pixels");
    RgbImage photo{rgb.width(), rgb.height(), {}};
    photo.pixels.resize(std::size_t(photo.width) * photo.height * 3);
    const std::size_t stride = std::size_t(photo.width) * 3;
    for (int y = 0; y < photo.height; ++y)
        std::copy_n(rgb.constScanLine(y), stride, photo.pixels.data() + y * stride);
    return photo;
}

RgbImage Crop(const RgbImage& photo, int left)
{
    RgbImage crop{kWidth, kHeight, std::vector<std::uint8_t>(std::size_t(kWidth) * kHeight * 3)};
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(&photo.pixels[(std::size_t(y) * photo.width + left) * 3], kWidth * 3, &crop.pixels[std::size_t(y) * kWidth * 3]);
    return crop;
}

// Unsharp mask over a 3 x 3 box, in integers so every machine gets the same bytes.
RgbImage Sharpen(const RgbImage& image, int amount)
{
    RgbImage out = image;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = std::clamp(x + dx, 0, image.width - 1);
                        const int ny = std::clamp(y + dy, 0, image.height - 1);
                        sum += image.pixels[(std::size_t(ny) * image.width + nx) * 3 + c];
                    }
                }
                const int v = image.pixels[(std::size_t(y) * image.width + x) * 3 + c];
                // amount / 256 times (v - sum / 9), rounded half away from zero.
                constexpr int divisor = 9 * 256;
                const int scaled = amount * (9 * v - sum);
                const int rounded = scaled >= 0 ? (scaled + divisor / 2) / divisor : -((divisor / 2 - scaled) / divisor);
                out.Sample(x, y, c) = std::uint8_t(std::clamp(v + rounded, 0, 255));
            }
        }
    }
    return out;
}

JpegLayout Measure(const RgbImage& image)
{
    return ReadJpegLayout(EncodeJpeg(image));
}

struct Candidate {
    int left = 0;
    int amount = 0;
    RgbImage image;
    JpegLayout layout;
};

// The strongest sharpening whose stream is not longer than the target; the
// size grows with the amount, so a bisection finds it.
Candidate SharpenToSize(const RgbImage& photo, int left)
{
    const RgbImage crop = Crop(photo, left);
    Candidate best{left, 0, crop, Measure(crop)};
    if (best.layout.entropySize > kEntropySize)
        throw std::runtime_error("the plain crop is already too large");
    int high = kMaxAmount + 1;
    while (high - best.amount > 1) {
        const int middle = (best.amount + high) / 2;
        RgbImage sharpened = Sharpen(crop, middle);
        JpegLayout layout = Measure(sharpened);
        if (layout.entropySize <= kEntropySize)
            best = {left, middle, std::move(sharpened), std::move(layout)};
        else
            high = middle;
    }
    return best;
}

std::size_t Distance(std::size_t a, std::size_t b)
{
    return a > b ? a - b : b - a;
}

std::size_t Cost(const JpegLayout& layout)
{
    return Distance(layout.entropySize, kEntropySize) + Distance(layout.stuffedZeros, kStuffedZeros);
}

// Every crop offset, each sharpened up to the size; the one whose stuffed count
// lies nearest the target wins, the gentler sharpening on a tie.
Candidate ChooseCrop(const RgbImage& photo, std::ostream& log)
{
    std::optional<Candidate> best;
    for (int left = 0; left + kWidth <= photo.width; ++left) {
        Candidate candidate = SharpenToSize(photo, left);
        log << "  crop x " << left << ": amount " << candidate.amount << "/256, entropy "
            << candidate.layout.entropySize << " bytes, stuffed " << candidate.layout.stuffedZeros << '\n';
        const auto key = [](const Candidate& c) {
            return std::pair(Distance(c.layout.stuffedZeros, kStuffedZeros), c.amount);
        };
        if (!best || key(candidate) < key(*best))
            best = std::move(candidate);
    }
    return std::move(*best);
}

// A pixel in a unit counted back from the end of the scan, at a distance spread
// evenly over the powers of two: a change near the end moves few bytes after
// it (fine steps), one near the start reshuffles the rest (coarse steps).
std::pair<int, int> PickPixel(std::mt19937& random)
{
    int fromEnd = kMcuCount;
    while (fromEnd >= kMcuCount) {
        const int bits = int(random() % kDistanceBits);
        fromEnd = (1 << bits) - 1 + int(random() % (1u << bits));
    }
    const int unit = kMcuCount - 1 - fromEnd;
    const int top = unit / kMcusAcross * kMcuSize;
    const int rows = std::min(kMcuSize, kHeight - top);
    const int x = unit % kMcusAcross * kMcuSize + int(random() % kMcuSize);
    return {x, top + int(random() % unsigned(rows))};
}

// Greedy walk: try a change of one level in one channel of one pixel and keep it
// when it brings the size and the stuffed count nearer their targets.
int Tweak(Candidate& candidate, std::ostream& log)
{
    std::mt19937 random(kTweakSeed);
    int kept = 0;
    for (int proposal = 1; proposal <= kMaxProposals && Cost(candidate.layout) > 0; ++proposal) {
        const auto [x, y] = PickPixel(random);
        const int channel = int(random() % 3);
        const int step = random() % 2 ? 1 : -1;
        std::uint8_t& sample = candidate.image.Sample(x, y, channel);
        const std::uint8_t before = sample;
        const int after = before + step;
        if (after < 0 || after > 255)
            continue;
        sample = std::uint8_t(after);
        JpegLayout layout = Measure(candidate.image);
        if (Cost(layout) < Cost(candidate.layout)) {
            ++kept;
            log << "  proposal " << proposal << ": pixel (" << x << ", " << y << ") channel " << "RGB"[channel]
                << ' ' << (step > 0 ? "+1" : "-1") << " -> entropy " << layout.entropySize << ", stuffed "
                << layout.stuffedZeros << '\n';
            candidate.layout = std::move(layout);
        } else {
            sample = before;
        }
    }
    return kept;
}

} // namespace

std::vector<std::uint8_t> MakePhoto(const std::string& photoPath, std::ostream& log)
{
    const RgbImage photo = LoadPhoto(photoPath);
    log << "photo " << photoPath << ": " << photo.width << " x " << photo.height << '\n'
        << "target: stream " << kStreamSize << " bytes, entropy-coded data " << kEntropySize
        << ", stuffed zeros " << kStuffedZeros << '\n'
        << "sharpening each crop up to the size:\n";
    Candidate chosen = ChooseCrop(photo, log);
    log << "chosen crop x " << chosen.left << " (y 0), sharpening " << chosen.amount << "/256\n"
        << "single-level tweaks (seed " << kTweakSeed << "):\n";
    const int kept = Tweak(chosen, log);
    log << "kept " << kept << " tweaks\n";

    std::vector<std::uint8_t> stream = EncodeJpeg(chosen.image);
    const JpegLayout layout = ReadJpegLayout(stream);
    for (const JpegLayout::Segment& segment : layout.segments)
        log << "  segment FF " << std::hex << std::uppercase << int(segment.marker) << std::dec
            << std::nouppercase << " at " << segment.offset << ", length " << segment.length << '\n';
    log << "  entropy-coded data at " << layout.entropyOffset << ", " << layout.entropySize << " bytes, "
        << layout.stuffedZeros << " stuffed zeros; EOI at " << stream.size() - 2 << '\n';
    if (stream.size() != kStreamSize || layout.entropyOffset != kHeaderSize)
        throw std::runtime_error("the search did not reach the stream size");
    return stream;
}
