#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ui/qt_ports.h"

LYRNEX_TEST_KIND(gui);

using namespace Qt::StringLiterals;

namespace {

// What a message box of the operator port looked like while it waited.
struct SeenBox {
    QWidget* owner = nullptr;
    bool modal = false;
    QString text;
};

// Runs `show` (a message or a question of the port) and looks at the box that
// waits, then presses the button `press` (a standard button of the box); `also`
// runs while the box waits, before it is answered.
SeenBox seeBox(const std::function<void()>& show, QMessageBox::StandardButton press,
               const std::function<void()>& also = {}) {
    SeenBox seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen.owner = box->parentWidget();
        seen.modal = box->isVisible() && box->isModal();
        seen.text = box->text();
        if (also) also();
        box->button(press)->click();
    });
    show();
    return seen;
}

struct MessageBoxes : ::testing::Test {
    QtOperator op;
    QMainWindow main;
    MessageBoxes() {
        main.resize(400, 300);
        main.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
    }
};

}  // namespace

// A message or a question belongs to the main window, never to no window at
// all: a box without a parent is transient for Qt's hidden group leader and,
// without a window manager, can open behind the main window.
TEST_F(MessageBoxes, MessagesAndQuestionsStandOverTheMainWindow) {
    const SeenBox message =
        seeBox([&] { op.message(u"通知"_s, Operator::Icon::Warning); }, QMessageBox::Ok);
    EXPECT_EQ(message.owner, &main);
    EXPECT_TRUE(message.modal);
    EXPECT_EQ(message.text, u"通知"_s);

    bool answer = true;
    const SeenBox question = seeBox([&] { answer = op.ask(u"質問"_s); }, QMessageBox::No);
    EXPECT_EQ(question.owner, &main);
    EXPECT_TRUE(question.modal);
    EXPECT_FALSE(answer);
    EXPECT_EQ(seeBox([&] { answer = op.ask(u"質問"_s); }, QMessageBox::Yes).owner, &main);
    EXPECT_TRUE(answer);
}

// A box shown while another waits (a timer's message during a question)
// stands over that box; a box of a dialog in front stands over the dialog.
TEST_F(MessageBoxes, ABoxOverAnotherBoxOrTheActiveDialog) {
    SeenBox inner;
    const SeenBox outer = seeBox(
        [&] { op.ask(u"外"_s); }, QMessageBox::Yes,
        [&] {
            QWidget* first = QApplication::activeModalWidget();
            inner = seeBox([&] { op.message(u"内"_s, Operator::Icon::None); }, QMessageBox::Ok);
            EXPECT_EQ(inner.owner, first);
        });
    EXPECT_EQ(outer.owner, &main);
    EXPECT_EQ(inner.text, u"内"_s);

    QWidget dialog(&main, Qt::Dialog);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(seeBox([&] { op.message(u"x"_s, Operator::Icon::None); }, QMessageBox::Ok).owner,
              &dialog);
}

// Before any window is shown (a refusal at start-up) the box has no window to
// belong to and still waits for its answer.
TEST(MessageBoxesAlone, WithoutAWindowTheBoxStillAsks) {
    QtOperator op;
    bool answer = true;
    const SeenBox seen = seeBox([&] { answer = op.ask(u"質問"_s); }, QMessageBox::No);
    EXPECT_EQ(seen.owner, nullptr);
    EXPECT_TRUE(seen.modal);
    EXPECT_FALSE(answer);
}
