// make_icons: draws the game's icon from its own font and palette, the way the title picture
// looks: the capital V of the font in gold with a black shadow, over a night sky with two stars
// and green hills, in a rounded grey frame. The design is a 16 x 16 pixel grid, so every size
// is a whole multiple of it and stays sharp.
//   make_icons OUTDIR   writes OUTDIR/vestmoor-SIZE.png for 16, 32, 48, 128, 256 and
//                       OUTDIR/vestmoor.svg
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "base/font.h"
#include "base/palette.h"

namespace {

constexpr int Grid = 16;
constexpr std::array<int, 5> Sizes{16, 32, 48, 128, 256};

struct TPixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

TPixel Opaque(const TRgb& c) { return {c.r, c.g, c.b, 255}; }

using TDesign = std::array<std::array<TPixel, Grid>, Grid>;

TDesign Draw()
{
    TPalette bright; // the game's colours at its usual gamma
    TPalette dark;   // the same colours with gamma 0, for the sky and the hills
    dark.ApplyGamma(0);
    const TPixel frame = Opaque(dark[8]);
    const TPixel sky = Opaque(dark[1]);
    const TPixel hills = Opaque(dark[4]);
    const TPixel star = Opaque(bright[16]);
    const TPixel ink = Opaque(bright[14]);
    const TPixel shadow = Opaque(bright[0]);

    TDesign d{};
    for (int y = 0; y < Grid; ++y)
        for (int x = 0; x < Grid; ++x) {
            const bool edge = x == 0 || y == 0 || x == Grid - 1 || y == Grid - 1;
            const bool corner = (x == 0 || x == Grid - 1) && (y == 0 || y == Grid - 1);
            if (corner)
                continue; // transparent, which rounds the frame
            // Hills: a low slope rising to the right, like the title's horizon.
            const int hillTop = x < 6 ? 13 : 12;
            d[y][x] = edge ? frame : y >= hillTop ? hills : sky;
        }
    d[2][2] = star;
    d[4][13] = star;

    // The font's V: capitals stand on rows 2..11 of the cell and use columns 0..6.
    const auto& glyph = *BuiltinFont().Glyph('V');
    constexpr int left = 4, top = 1;
    for (int pass = 0; pass < 2; ++pass)
        for (int row = 2; row <= 11; ++row)
            for (int col = 0; col < 7; ++col)
                if (glyph[row] & (0x80 >> col)) {
                    const int x = left + col + (pass == 0 ? 1 : 0);
                    const int y = top + row + (pass == 0 ? 1 : 0);
                    d[y][x] = pass == 0 ? shadow : ink;
                }
    return d;
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data)
{
    PutBig32(png, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    PutBig32(png, Crc32(body.data(), body.size()));
}

// An indexed-colour PNG (the design has a handful of colours) whose image data is a zlib
// stream of stored, uncompressed blocks: no compression library is needed.
std::vector<std::uint8_t> EncodePng(const TDesign& d, int size)
{
    std::vector<TPixel> colours;
    auto indexOf = [&colours](const TPixel& p) {
        for (std::size_t i = 0; i < colours.size(); ++i)
            if (colours[i].r == p.r && colours[i].g == p.g && colours[i].b == p.b &&
                colours[i].a == p.a)
                return static_cast<std::uint8_t>(i);
        colours.push_back(p);
        return static_cast<std::uint8_t>(colours.size() - 1);
    };
    const int scale = size / Grid;
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < size; ++y) {
        raw.push_back(0); // filter: none
        for (int x = 0; x < size; ++x)
            raw.push_back(indexOf(d[y / scale][x / scale]));
    }
    std::vector<std::uint8_t> zlib{0x78, 0x01};
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    for (std::size_t pos = 0; pos < raw.size();) {
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + length == raw.size();
        zlib.push_back(last ? 1 : 0);
        zlib.push_back(static_cast<std::uint8_t>(length));
        zlib.push_back(static_cast<std::uint8_t>(length >> 8));
        zlib.push_back(static_cast<std::uint8_t>(~length));
        zlib.push_back(static_cast<std::uint8_t>(~length >> 8));
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
                    raw.begin() + static_cast<std::ptrdiff_t>(pos + length));
        pos += length;
    }
    PutBig32(zlib, (b << 16) | a);

    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBig32(header, static_cast<std::uint32_t>(size));
    PutBig32(header, static_cast<std::uint32_t>(size));
    header.insert(header.end(), {8, 3, 0, 0, 0}); // 8 bits, palette, deflate, no filter, no interlace
    std::vector<std::uint8_t> palette, alpha;
    for (const TPixel& c : colours) {
        palette.insert(palette.end(), {c.r, c.g, c.b});
        alpha.push_back(c.a);
    }
    PutChunk(png, "IHDR", header);
    PutChunk(png, "PLTE", palette);
    PutChunk(png, "tRNS", alpha);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

std::string Hex(const TPixel& p)
{
    static const char digits[] = "0123456789abcdef";
    std::string s = "#";
    for (std::uint8_t c : {p.r, p.g, p.b}) {
        s += digits[c >> 4];
        s += digits[c & 15];
    }
    return s;
}

// The same grid on a 256-unit canvas: one path per colour, made of the horizontal runs of
// that colour, so no seams show between the cells of one colour.
std::string EncodeSvg(const TDesign& d)
{
    constexpr int unit = 256 / Grid;
    std::vector<std::pair<std::string, std::string>> paths; // colour, path data
    for (int y = 0; y < Grid; ++y)
        for (int x = 0; x < Grid;) {
            const std::string colour = d[y][x].a ? Hex(d[y][x]) : "";
            int end = x + 1;
            while (end < Grid && (d[y][end].a ? Hex(d[y][end]) : "") == colour)
                ++end;
            if (!colour.empty()) {
                auto it = std::find_if(paths.begin(), paths.end(),
                                       [&](const auto& p) { return p.first == colour; });
                if (it == paths.end())
                    it = paths.insert(paths.end(), {colour, ""});
                const int width = (end - x) * unit;
                it->second += "M" + std::to_string(x * unit) + " " + std::to_string(y * unit) +
                              "h" + std::to_string(width) + "v" + std::to_string(unit) + "h-" +
                              std::to_string(width) + "z";
            }
            x = end;
        }
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                      "viewBox=\"0 0 256 256\" shape-rendering=\"crispEdges\">\n"
                      "  <title>Vestmoor</title>\n";
    for (const auto& [colour, data] : paths)
        svg += "  <path fill=\"" + colour + "\" d=\"" + data + "\"/>\n";
    svg += "</svg>\n";
    return svg;
}

bool WriteFile(const std::string& path, const void* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        std::cerr << "make_icons: cannot write " << path << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_icons OUTDIR\n";
        return 2;
    }
    const std::string dir = argv[1];
    const TDesign design = Draw();
    for (int size : Sizes) {
        const std::vector<std::uint8_t> png = EncodePng(design, size);
        if (!WriteFile(dir + "/vestmoor-" + std::to_string(size) + ".png", png.data(), png.size()))
            return 1;
    }
    const std::string svg = EncodeSvg(design);
    return WriteFile(dir + "/vestmoor.svg", svg.data(), svg.size()) ? 0 : 1;
}
