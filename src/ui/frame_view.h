#pragma once

#include <QWidget>

class FrameBuffer;

// Picture1: shows the FrameBuffer pixel for pixel.
class FrameView : public QWidget {
public:
    FrameView(const FrameBuffer& fb, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const FrameBuffer& fb_;
};
