#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "sim/sim_mirror.h"

// What the camera of the simulated tester sees past the knife: the shadowgram
// of the mirror, 320 x 240 grey pixels.
namespace sim {

// The slit, the camera and where the mirror lies in its picture.
struct Look {
    double slitWidth = 0.01;  // mm, width w of the slit's image at the knife
    double noise = 2.0;       // standard deviation of the grey-level noise
    // Uneven light across the picture (the slit's lamp, the camera's shading):
    // the light of the mirror's right edge this much (a share, 0.02 = 2 %)
    // brighter than that of its left edge, changing evenly across the mirror.
    double gainLR = 0.0;
    int dark = 10;      // grey level of a point the knife hides, and outside the mirror
    int bright = 200;   // grey level of a point whose light passes the knife whole
    int centreX = 160;  // mirror centre in picture pixels
    int centreY = 120;
    int radius = 150;        // mirror radius in picture pixels
    std::uint64_t seed = 1;  // the same seed and frame number give the same noise
};

inline constexpr int kFrameWidth = 320;
inline constexpr int kFrameHeight = 240;

// Where the ray from the mirror point (x, y) mm meets the plane of the knife,
// across the axis, with the knife at axial offset d: t = (2x / R) (N(rho) - d).
double rayAtKnife(const Mirror& m, double x, double y, double d);

// The astigmatism's share of t at the mirror point (x, y) mm (y upwards):
// -R dW/dx with W = (P / 2a^2)((x^2 - y^2) cos 2 theta + 2xy sin 2 theta), theta
// the high axis in the picture.
double astigmaticRay(const Mirror& m, double x, double y);

// The part of the slit's image that passes the edge: clamp(0.5 + (t - k) / w, 0, 1).
// A knife short of a zone's null (d below N) thus lights the zone's right
// point (x > 0) more than its left; a knife moved towards +X darkens the centre.
double brightness(const Mirror& m, const Look& look, double x, double y, const Knife& knife);

// Mirror point of a picture pixel, in mm, y upwards; the zone of radius p
// pixels is the zone of radius p / radius x (diameter / 2) mm, as the program's
// zone geometry counts it.
double pixelToMm(const Mirror& m, const Look& look, double pixels);

// Renders shadowgrams of one mirror under one look. It keeps N for every whole
// squared pixel radius of the mirror, so a frame costs a few operations per
// pixel; the values are the exact normal's, not interpolated.
class Shadowgram {
public:
    Shadowgram(Mirror mirror, Look look);

    const Mirror& mirror() const { return mirror_; }
    const Look& look() const { return look_; }
    // The mirror turned in its cell (degrees): moves its astigmatism only.
    void setRotation(double degrees) { mirror_.rotationDeg = degrees; }

    // The 320 x 240 shadowgram (RGB32, red = green = blue) at the knife's true
    // position. `frame` numbers the frame for the noise: the same seed and
    // frame give the same picture. Noise 0 gives the plain grey levels.
    QImage render(const Knife& knife, std::uint64_t frame) const;
    // The same into `image`, which is made 320 x 240 RGB32 when it is not.
    void renderInto(QImage& image, const Knife& knife, std::uint64_t frame) const;
    // A frame exposed while the knife moved: the light of each point is the
    // mean of its light at each of the `count` knife positions (the exposure
    // integrates the light), the noise added once.
    void renderInto(QImage& image, const Knife* knives, int count, std::uint64_t frame) const;

private:
    Mirror mirror_;
    Look look_;
    std::vector<double> nullBySquaredPixels_;  // N at rho = sqrt(i) pixels
    std::vector<float> gauss_;                 // standard normal values for the noise
};

// One shadowgram without keeping a renderer (slower; for a single picture).
QImage renderShadowgram(const Mirror& m, const Look& look, const Knife& knife,
                        std::uint64_t frame = 0);

}  // namespace sim
