#pragma once

#include <QByteArray>
#include <QList>
#include <cmath>
#include <optional>
#include <vector>

// A reader of the .wft wavefront layout, written from the layout alone: cols,
// rows, cols x rows values row-major from the last row, then the trailer
// lines "outside ellipse xc yc rx ry", "DIAM d", "ROC r", "Lambda l" and
// "Do Not use null".
struct WftMap {
    int cols = 0, rows = 0;
    std::vector<double> v;  // v[row * cols + col], row 0 first
    double xc = 0, yc = 0, rx = 0, ry = 0;
    double diam = 0, roc = 0, lambda = 0;
    bool doNotUseNull = false;
    double at(int row, int col) const { return v[static_cast<std::size_t>(row * cols + col)]; }
    bool inside(int row, int col) const {
        const double dx = (col - xc) / rx, dy = (row - yc) / ry;
        return dx * dx + dy * dy <= 1;
    }
};

inline std::optional<WftMap> readWft(const QByteArray& bytes) {
    const QList<QByteArray> lines = bytes.split('\n');
    qsizetype i = 0;
    auto next = [&]() -> QByteArray {
        return i < lines.size() ? lines[i++].trimmed() : QByteArray();
    };
    WftMap m;
    bool ok1 = false, ok2 = false;
    m.cols = next().toInt(&ok1);
    m.rows = next().toInt(&ok2);
    if (!ok1 || !ok2 || m.cols <= 0 || m.rows <= 0) return std::nullopt;
    m.v.assign(static_cast<std::size_t>(m.cols * m.rows), 0);
    for (int k = 0; k < m.cols * m.rows; ++k) {
        bool ok = false;
        const double x = next().toDouble(&ok);
        if (!ok) return std::nullopt;
        const int row = m.rows - 1 - k / m.cols, col = k % m.cols;
        m.v[static_cast<std::size_t>(row * m.cols + col)] = x;
    }
    const QList<QByteArray> e = next().split(' ');
    if (e.size() != 6 || e[0] != "outside" || e[1] != "ellipse") return std::nullopt;
    m.xc = e[2].toDouble();
    m.yc = e[3].toDouble();
    m.rx = e[4].toDouble();
    m.ry = e[5].toDouble();
    auto keyed = [&](const char* key, double& v) {
        const QList<QByteArray> f = next().split(' ');
        bool ok = false;
        if (f.size() == 2 && f[0] == key) v = f[1].toDouble(&ok);
        return ok;
    };
    if (!keyed("DIAM", m.diam) || !keyed("ROC", m.roc) || !keyed("Lambda", m.lambda))
        return std::nullopt;
    m.doNotUseNull = next() == "Do Not use null";
    while (i < lines.size())
        if (!lines[i++].trimmed().isEmpty()) return std::nullopt;
    return m;
}

// The RMS of the map over the pupil with piston and focus (a + b rho^2)
// taken out by least squares over the pupil's pixels, in waves.
inline double wftRmsFocusRemoved(const WftMap& m) {
    double n = 0, su = 0, suu = 0, sv = 0, suv = 0;
    for (int row = 0; row < m.rows; ++row)
        for (int col = 0; col < m.cols; ++col) {
            if (!m.inside(row, col)) continue;
            const double dx = (col - m.xc) / m.rx, dy = (row - m.yc) / m.ry;
            const double u = dx * dx + dy * dy, v = m.at(row, col);
            n += 1;
            su += u;
            suu += u * u;
            sv += v;
            suv += u * v;
        }
    const double b = (n * suv - su * sv) / (n * suu - su * su);
    const double a = (sv - b * su) / n;
    double sq = 0;
    for (int row = 0; row < m.rows; ++row)
        for (int col = 0; col < m.cols; ++col) {
            if (!m.inside(row, col)) continue;
            const double dx = (col - m.xc) / m.rx, dy = (row - m.yc) / m.ry;
            const double r = m.at(row, col) - a - b * (dx * dx + dy * dy);
            sq += r * r;
        }
    return std::sqrt(sq / n);
}
