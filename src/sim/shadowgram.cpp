#include "sim/shadowgram.h"

#include <algorithm>
#include <cmath>

#include "sim/random.h"

namespace sim {

namespace {

constexpr int kGaussBits = 13;
constexpr int kMaxKnives = 8;

// Standard normal values by Box-Muller from the seed, the same on every
// machine (the standard library's distributions are not).
std::vector<float> gaussTable(std::uint64_t seed) {
    std::vector<float> g(std::size_t{1} << kGaussBits);
    std::uint64_t s = seed;
    const double twoPi = 6.283185307179586;
    for (std::size_t i = 0; i < g.size(); i += 2) {
        const double u1 = (static_cast<double>(splitmix(s) >> 11) + 1.0) * 0x1.0p-53;
        const double u2 = static_cast<double>(splitmix(s) >> 11) * 0x1.0p-53;
        const double r = std::sqrt(-2.0 * std::log(u1));
        g[i] = static_cast<float>(r * std::cos(twoPi * u2));
        g[i + 1] = static_cast<float>(r * std::sin(twoPi * u2));
    }
    return g;
}

QRgb greyPixel(int g) { return qRgb(g, g, g); }

// A grey level to the nearest whole level within 0 ... 255 (halves up).
int quantize(double v) { return static_cast<int>(std::clamp(v, 0.0, 255.0) + 0.5); }

}  // namespace

double rayAtKnife(const Mirror& m, double x, double y, double d) {
    const double rho = std::hypot(x, y);
    return 2.0 * x / m.R() * (nullOffset(m, rho) - d);
}

namespace {
// -R P / a^2 (mm of t per mm of x or y) and the high axis's double angle.
void astigmaticGradient(const Mirror& m, double& gx, double& gy) {
    gx = gy = 0;
    const double a = m.radius();
    if (m.astigNm == 0 || a <= 0) return;
    const double k = -m.R() * m.astigNm * 1e-6 / (a * a);
    const double theta = 2.0 * (m.astigDeg + m.rotationDeg) * 3.14159265358979323846 / 180.0;
    gx = k * std::cos(theta);
    gy = k * std::sin(theta);
}
}  // namespace

double astigmaticRay(const Mirror& m, double x, double y) {
    double gx = 0, gy = 0;
    astigmaticGradient(m, gx, gy);
    return gx * x + gy * y;
}

double brightness(const Mirror& m, const Look& look, double x, double y, const Knife& knife) {
    const double t = rayAtKnife(m, x, y, knife.axial) + astigmaticRay(m, x, y);
    const double w = look.slitWidth > 0 ? look.slitWidth : 1e-9;
    return std::clamp(0.5 + (t - knife.transverse) / w, 0.0, 1.0);
}

double pixelToMm(const Mirror& m, const Look& look, double pixels) {
    return pixels * m.radius() / std::max(1, look.radius);
}

Shadowgram::Shadowgram(Mirror mirror, Look look)
    : mirror_(std::move(mirror)), look_(look), gauss_(gaussTable(look.seed)) {
    look_.radius = std::max(1, look_.radius);
    const int r2 = look_.radius * look_.radius;
    nullBySquaredPixels_.resize(static_cast<std::size_t>(r2) + 1);
    for (int i = 0; i <= r2; ++i)
        nullBySquaredPixels_[static_cast<std::size_t>(i)] =
            nullOffset(mirror_, pixelToMm(mirror_, look_, std::sqrt(static_cast<double>(i))));
}

QImage Shadowgram::render(const Knife& knife, std::uint64_t frame) const {
    QImage img;
    renderInto(img, knife, frame);
    return img;
}

void Shadowgram::renderInto(QImage& image, const Knife& knife, std::uint64_t frame) const {
    renderInto(image, &knife, 1, frame);
}

void Shadowgram::renderInto(QImage& image, const Knife* knives, int count,
                            std::uint64_t frame) const {
    count = std::clamp(count, 1, kMaxKnives);
    if (image.width() != kFrameWidth || image.height() != kFrameHeight ||
        image.format() != QImage::Format_RGB32)
        image = QImage(kFrameWidth, kFrameHeight, QImage::Format_RGB32);
    const Look& lk = look_;
    image.fill(greyPixel(std::clamp(lk.dark, 0, 255)));

    // Noise: a fresh stream per frame picks values from the normal table.
    std::uint64_t state = lk.seed ^ (frame * 0xD1B54A32D192ED03ull);
    std::uint64_t bits = 0;
    int left = 0;
    const std::uint32_t mask = (1u << kGaussBits) - 1;
    const double sigma = lk.noise;
    auto noise = [&]() -> double {
        if (sigma == 0) return 0.0;
        if (left == 0) {
            bits = splitmix(state);
            left = 64 / kGaussBits;
        }
        const std::uint32_t i = static_cast<std::uint32_t>(bits) & mask;
        bits >>= kGaussBits;
        --left;
        return sigma * gauss_[i];
    };

    const int rp = lk.radius;
    const int r2 = rp * rp;
    const double scale = mirror_.radius() / rp;  // mm per pixel
    const double twoOverR = 2.0 / mirror_.R();
    const double w = lk.slitWidth > 0 ? lk.slitWidth : 1e-9;
    double d[kMaxKnives], centreLight[kMaxKnives];
    for (int i = 0; i < count; ++i) {
        d[i] = knives[i].axial;
        centreLight[i] = 0.5 - knives[i].transverse / w;
    }
    const double span = lk.bright - lk.dark;
    const double rayPerPixel = twoOverR * scale / w;  // t / w per pixel of x and mm of N - d
    // The astigmatism tilts the light across the picture: its share of b per
    // pixel of x and of y (upwards).
    double gx = 0, gy = 0;
    astigmaticGradient(mirror_, gx, gy);
    const double astX = gx * scale / w, astY = gy * scale / w;
    const int x0 = std::max(0, lk.centreX - rp);
    const int x1 = std::min(kFrameWidth - 1, lk.centreX + rp);

    // The picture is symmetric about the mirror's horizontal diameter: the
    // light of a point depends on x and rho only. Each value serves the rows
    // above and below the diameter, each with its own noise.
    for (int dy = 0; dy <= rp; ++dy) {
        const int rowUp = lk.centreY - dy;
        const int rowDown = lk.centreY + dy;
        const bool up = rowUp >= 0 && rowUp < kFrameHeight;
        const bool down = dy > 0 && rowDown >= 0 && rowDown < kFrameHeight;
        if (!up && !down) continue;
        QRgb* lineUp = up ? reinterpret_cast<QRgb*>(image.scanLine(rowUp)) : nullptr;
        QRgb* lineDown = down ? reinterpret_cast<QRgb*>(image.scanLine(rowDown)) : nullptr;
        const int dy2 = dy * dy;
        for (int px = x0; px <= x1; ++px) {
            const int dx = px - lk.centreX;
            const int q = dx * dx + dy2;
            if (q > r2) continue;
            // b = clamp(0.5 + (t - k) / w) with t = (2x / R)(N - d), x = dx * scale.
            const double n = nullBySquaredPixels_[q];
            const double tilt = dy * astY;
            double bUp = 0, bDown = 0;
            for (int i = 0; i < count; ++i) {
                const double c = centreLight[i] + dx * (rayPerPixel * (n - d[i]) + astX);
                bUp += std::clamp(c + tilt, 0.0, 1.0);
                bDown += std::clamp(c - tilt, 0.0, 1.0);
            }
            const double gain = 1.0 + lk.gainLR * dx / (2.0 * rp);
            bUp *= gain;
            bDown *= gain;
            if (lineUp) lineUp[px] = greyPixel(quantize(lk.dark + span * bUp / count + noise()));
            if (lineDown)
                lineDown[px] = greyPixel(quantize(lk.dark + span * bDown / count + noise()));
        }
    }
}

QImage renderShadowgram(const Mirror& m, const Look& look, const Knife& knife,
                        std::uint64_t frame) {
    return Shadowgram(m, look).render(knife, frame);
}

}  // namespace sim
