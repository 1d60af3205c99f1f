#pragma once

#include "tools/assetgen/Raster.h"

namespace assetgen {

// The ten puzzle pictures, 400 x 400 each. Every 100 x 100 piece carries something of its own,
// so that a player can tell where it belongs.
Canvas DrawSailboat();
Canvas DrawMosaic();  // flat art in 16 colours, no antialiasing
Canvas DrawLighthouse();
Canvas DrawFruit();
Canvas DrawHouse();
Canvas DrawRainbow();
Canvas DrawPlanets();
Canvas DrawBalloons();
Canvas DrawMountainLake();
Canvas DrawUnderwater();

}  // namespace assetgen
