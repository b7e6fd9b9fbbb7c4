// How big the main window shows the character screen: a whole-number zoom (each pixel of the
// 640 x 400 picture drawn as zoom x zoom device pixels, sharp) or full screen, and where the
// window stood. Kept in the settings store beside the game's own settings, as decimal strings:
// "Zoom", "FullScreen", "WindowLeft", "WindowTop".
#pragma once

#include <optional>

class TSettingsStore;

constexpr int MinZoom = 1;
constexpr int MaxZoom = 6;

struct TWindowView {
    int zoom = 0;  // MinZoom..MaxZoom; 0 until the first start has chosen one
    // The largest zoom the front end's area holds when that area does not grow with the picture
    // (the page's); the zoom commands stay at or below it. MaxZoom where the window grows.
    int largestZoom = MaxZoom;
    bool fullScreen = false;
    // The window's top-left corner on the desktop when it was last shown as a window.
    std::optional<int> left, top;
};

// The zoom one step in (+1) or out (-1), kept within MinZoom..MaxZoom.
int StepZoom(int zoom, int step);

// The area's largest zoom has changed (`largest`, from FullScreenZoom of the area): a zoom that
// no longer fits becomes the largest that does; a zoom not chosen yet (0) becomes it too.
// True when the zoom changed.
bool FitZoom(TWindowView& view, int largest);

// The zoom of the first start: the largest whose window fits in 80% of the screen's available
// area. The area and the window's frame (menu bar, borders) are in the desktop's logical
// pixels; the picture takes 640 x 400 x zoom device pixels, that is divided by the device
// pixel ratio in logical ones.
int FirstStartZoom(int availableWidth, int availableHeight, double devicePixelRatio,
                   int frameWidth, int frameHeight);

// Full screen: the largest whole scale at which the picture fits in the area (logical pixels),
// at least 1.
int FullScreenZoom(int width, int height, double devicePixelRatio);

// The settings; a missing or malformed value leaves its field as it is (a zoom out of range
// is brought into it).
void ReadWindowView(TSettingsStore& store, TWindowView& view);
void WriteWindowView(TSettingsStore& store, const TWindowView& view);
