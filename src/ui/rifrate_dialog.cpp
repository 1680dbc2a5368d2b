/*
 * Builds the rifrate window with two captioned text boxes in column 0, Apply and Close beside
 * them, and a note spanning both columns.
 */
#include <QGridLayout>
#include <QWidget>

#include "core/windows/rifrate.h"
#include "ui/capture_windows.h"
#include "ui/widgets.h"

QWidget* buildRifrate(Tester&) {
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->addWidget(ui::label(rifrate::FrameIntervalCaption), 0, 0);
    g->addWidget(ui::textBox(rifrate::FrameInterval), 1, 0);
    g->addWidget(ui::label(rifrate::PreviewRateCaption), 2, 0);
    g->addWidget(ui::textBox(rifrate::PreviewRate), 3, 0);
    QLabel* note = ui::label(rifrate::Note);
    // Wraps the note instead of letting it widen the window.
    note->setWordWrap(true);
    g->addWidget(note, 4, 0, 1, 2);
    g->addWidget(ui::button(rifrate::Apply, {}), 1, 1);
    g->addWidget(ui::button(rifrate::Close, {}), 3, 1);
    return w;
}
