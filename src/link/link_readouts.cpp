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
    if (t.link.hist_pos < 1 || t.link.hist_pos > kHistSize) t.link.hist_pos = 1;
    t.link.hist_pos = t.link.hist_pos == kHistSize ? 1 : t.link.hist_pos + 1;
    t.link.CMD_HIST[static_cast<std::size_t>(t.link.hist_pos)] = s.CMD_TEXT;
    // Oldest first: the positions after the current one, then up to it.
    QString out;
    for (int i = 1; i <= kHistSize; ++i) {
        const int p = (t.link.hist_pos + i - 1) % kHistSize + 1;
        out += t.link.CMD_HIST[static_cast<std::size_t>(p)] + kCR;
    }
    t.ui[WORKINF::Label3].text = out;
}

void ECHOD(Tester& t, const QString& ec) {
    TesterState& s = t.st;
    if (t.link.echo_slot < 0 || t.link.echo_slot >= kEchoSlots) t.link.echo_slot = 0;
    t.link.ECHO_RING[static_cast<std::size_t>(t.link.echo_slot)] = ec;
    t.link.echo_slot = static_cast<std::int16_t>((t.link.echo_slot + 1) % kEchoSlots);
    // The empty slot shows where the next echo goes.
    t.link.ECHO_RING[static_cast<std::size_t>(t.link.echo_slot)].clear();
    QString out;
    for (const QString& e : t.link.ECHO_RING) out += e + kCR;
    t.ui[WORKINF::Label4].text = out;
}

void SEND_INFO(Tester& t) {
    const TesterState& s = t.st;
    if (s.WORK_INF_FLG != 1) return;
    const QStringList lines = {
        QString::fromUtf8(linktext::kSendCheck) + QString::number(t.link.WR_OK),
        QString::fromUtf8(linktext::kSendCount) + QString::number(t.link.WR_COUNT),
        QString::fromUtf8(linktext::kRecvCheck) + QString::number(t.link.RD_OK),
        QString::fromUtf8(linktext::kRecvCount) + QString::number(t.link.RD_COUNT),
        u"e="_s + t.link.RCV_TEXT,
    };
    t.ui[WORKINF::Label2].text = lines.join(kCR);
    t.ui[WORKINF::window].shown = true;
}
