// The command history, the echo ring and the send/receive read-out of the
// internal-data window.
#include "core/tester.h"
#include "core/windows/workinf.h"
#include "link/controller_link.h"
#include "link/link_texts.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kHistSize = 17;  // positions 1 to 17
constexpr int kEchoSlots = 16;

const QString kCR = u"\r"_s;
}  // namespace

void HIST_ADD(Tester& t) {
    TesterState& s = t.st;
    if (s.hist_pos < 1 || s.hist_pos > kHistSize) s.hist_pos = 1;
    s.hist_pos = s.hist_pos == kHistSize ? 1 : s.hist_pos + 1;
    s.CMD_HIST[static_cast<std::size_t>(s.hist_pos)] = s.CMD_TEXT;
    // Oldest first: the positions after the current one, then up to it.
    QString out;
    for (int i = 1; i <= kHistSize; ++i) {
        const int p = (s.hist_pos + i - 1) % kHistSize + 1;
        out += s.CMD_HIST[static_cast<std::size_t>(p)] + kCR;
    }
    t.ui[WORKINF::Label3].text = out;
}

void ECHOD(Tester& t, const QString& ec) {
    TesterState& s = t.st;
    if (s.echo_slot < 0 || s.echo_slot >= kEchoSlots) s.echo_slot = 0;
    s.ECHO_RING[static_cast<std::size_t>(s.echo_slot)] = ec;
    s.echo_slot = static_cast<std::int16_t>((s.echo_slot + 1) % kEchoSlots);
    // The empty slot shows where the next echo goes.
    s.ECHO_RING[static_cast<std::size_t>(s.echo_slot)].clear();
    QString out;
    for (const QString& e : s.ECHO_RING) out += e + kCR;
    t.ui[WORKINF::Label4].text = out;
}

void SEND_INFO(Tester& t) {
    const TesterState& s = t.st;
    if (s.WORK_INF_FLG != 1) return;
    const QStringList lines = {
        QString::fromUtf8(linktext::kSendCheck) + QString::number(s.WR_OK),
        QString::fromUtf8(linktext::kSendCount) + QString::number(s.WR_COUNT),
        QString::fromUtf8(linktext::kRecvCheck) + QString::number(s.RD_OK),
        QString::fromUtf8(linktext::kRecvCount) + QString::number(s.RD_COUNT),
        u"e="_s + s.RCV_TEXT,
    };
    t.ui[WORKINF::Label2].text = lines.join(kCR);
    t.ui[WORKINF::window].shown = true;
}
