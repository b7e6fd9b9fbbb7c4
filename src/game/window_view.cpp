// Zoom steps, the first start's zoom, full screen's scale and their settings.
#include "game/window_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/text_screen.h"
#include "game/settings.h"

namespace {

// The picture's size in logical pixels at this zoom.
double LogicalSize(int pixels, int zoom, double devicePixelRatio)
{
    // A zoom of z draws z device pixels per picture pixel; dividing by the ratio gives logical
    // pixels. For example, 640 * 2 / 1.5 ≈ 853.3. A ratio of zero or less counts as 1.
    return double(pixels) * zoom / (devicePixelRatio > 0 ? devicePixelRatio : 1.0);
}

// A missing key and unparsable text both give nullopt, so the reader leaves the field unchanged in
// either case.
std::optional<long long> ReadValue(TSettingsStore& store, const char* name)
{
    const std::optional<std::string> text = store.Read(name);
    return text ? ParseDecimal(*text) : std::nullopt;
}

} // namespace

int StepZoom(int zoom, int step)
{
    // For example, StepZoom(6, +1) stays 6 and StepZoom(1, -1) stays 1.
    return std::clamp(zoom + step, MinZoom, MaxZoom);
}

bool FitZoom(TWindowView& view, int largest)
{
    view.largestZoom = std::clamp(largest, MinZoom, MaxZoom);
    // The new largest zoom is stored even when the function returns false. For example, with
    // largest 3, a zoom of 5 becomes 3 (true), 2 stays 2 (false), and 0 becomes 3 (true).
    const int zoom = view.zoom == 0 ? view.largestZoom : std::min(view.zoom, view.largestZoom);
    if (zoom == view.zoom)
        return false;
    view.zoom = zoom;
    return true;
}

int FirstStartZoom(int availableWidth, int availableHeight, double devicePixelRatio,
                   int frameWidth, int frameHeight)
{
    // Sizes grow with the zoom, so the last zoom that fits is the largest; if none fits, the
    // result is MinZoom. Example with a 640 x 400 picture, a 1920 x 1080 area, ratio 1 and a 0 x
    // 30 frame: the limits are 1536 x 864. Zoom 2 gives 1280 x 830 and fits; zoom 3 needs 1920 and
    // does not.
    const double width = 0.8 * availableWidth, height = 0.8 * availableHeight;
    int best = MinZoom;
    for (int zoom = MinZoom; zoom <= MaxZoom; ++zoom)
        if (LogicalSize(ScreenPixelWidth, zoom, devicePixelRatio) + frameWidth <= width &&
            LogicalSize(ScreenPixelHeight, zoom, devicePixelRatio) + frameHeight <= height)
            best = zoom;
    return best;
}

int FullScreenZoom(int width, int height, double devicePixelRatio)
{
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // A hair of tolerance: a fractional ratio must not cost a whole step by rounding.
    const int across = int(std::floor(width * ratio / ScreenPixelWidth + 1e-9));
    const int down = int(std::floor(height * ratio / ScreenPixelHeight + 1e-9));
    return std::max(1, std::min(across, down));
}

void ReadWindowView(TSettingsStore& store, TWindowView& view)
{
    // If the store cannot be opened, the view keeps all its values.
    if (!store.Open())
        return;
    if (auto zoom = ReadValue(store, "Zoom"))
        view.zoom = int(std::clamp<long long>(*zoom, MinZoom, MaxZoom));
    if (auto fullScreen = ReadValue(store, "FullScreen"))
        view.fullScreen = *fullScreen != 0;
    auto left = ReadValue(store, "WindowLeft"), top = ReadValue(store, "WindowTop");
    // A place far off any desktop is as good as none.
    constexpr long long Far = 1000000;
    // Both coordinates must be present and within the limit, or both keep their old values. The
    // limit also keeps the cast to int in range.
    if (left && top && std::abs(*left) < Far && std::abs(*top) < Far) {
        view.left = int(*left);
        view.top = int(*top);
    }
}

void WriteWindowView(TSettingsStore& store, const TWindowView& view)
{
    if (!store.Open())
        return;
    // A zoom of 0 is not written, so a later read leaves the field unchanged.
    if (view.zoom != 0)
        store.Write("Zoom", std::to_string(view.zoom));
    store.Write("FullScreen", view.fullScreen ? "1" : "0");
    // The position is written only when both coordinates are known.
    if (view.left && view.top) {
        store.Write("WindowLeft", std::to_string(*view.left));
        store.Write("WindowTop", std::to_string(*view.top));
    }
}
