// stage_emulator: serves a pseudo-terminal that answers like the stage
// controller board, for the tests and for a demo without hardware.
//
//   stage_emulator [--log FILE] [--state FILE] [--time-scale F | --fast]
//                  [--silent-after N] [--reply-at N:TEXT]... [--error C]
//                  [--no-reset-reply] [--die-with-parent]
//                  [--publish FILE] [--origin-x MM] [--origin-y MM]
//                  [--pitch-x MM] [--pulses-x N] [--gear-x G] [--backlash-x MM]
//                  [--pitch-y MM] [--pulses-y N] [--gear-y G] [--backlash-y MM]
//
// Prints the path of the terminal to open on its first line of output, then
// answers every character with its echo and CR LF until it is stopped. Behind
// the board stands a simulated stage (motion.h) whose true knife position is
// published for the simulated camera.
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <utility>

#include "motion.h"

namespace {

struct Options {
    std::string logPath;
    std::string statePath;
    double timeScale = 1.0;
    long silentAfter = -1;                // characters after this one get no reply
    std::map<long, std::string> replyAt;  // the n-th character's reply, as given
    char errorMark = 0;                   // added to the echo of every move letter
    bool resetReply = true;               // older firmware does not answer "W"
    bool dieWithParent = false;
    std::string publishPath;
    // The simulated stage: the drives of the settings file's defaults (M3
    // screw, 800 pulses per turn, gear 1), no play, knife at the centre of
    // curvature of the mirror's centre at pulse 0.
    double originX = 0, originY = 0;
    double pitchX = 0.5, pulsesX = 800, gearX = 1, backlashX = 0;
    double pitchY = 0.5, pulsesY = 800, gearY = 1, backlashY = 0;
};

// How often the published position follows a move under way, in ms of the
// board's time.
constexpr double kPublishStepMs = 20;

void usage() {
    std::fputs(
        "usage: stage_emulator [--log FILE] [--state FILE] [--time-scale F | --fast]\n"
        "                      [--silent-after N] [--reply-at N:TEXT]... [--error C]\n"
        "                      [--no-reset-reply] [--die-with-parent]\n"
        "  --log FILE        every byte received, appended as it comes\n"
        "  --state FILE      held count, direction and motor positions after each byte\n"
        "  --time-scale F    multiplies the time a move takes (1 = the board's pace)\n"
        "  --fast            moves answer at once (--time-scale 0)\n"
        "  --silent-after N  no reply to the characters after the N-th\n"
        "  --reply-at N:TEXT reply TEXT to the N-th character (\\r \\n \\\\ understood)\n"
        "  --error C         move letters are answered with their echo and C (@ or ?)\n"
        "  --no-reset-reply  \"W\" gets no reply, as on firmware before version 2.1\n"
        "  --die-with-parent end when the process that started this one ends\n"
        "The simulated stage behind the board:\n"
        "  --publish FILE    the true knife position, rewritten (temporary file and\n"
        "                    rename) whenever it changes, every 20 ms during a move:\n"
        "                    one line \"X Y\", mm, X across the beam (+ right), Y along\n"
        "                    the axis (+ away from the mirror), both from the centre\n"
        "                    of curvature of the mirror's centre\n"
        "  --origin-x MM     where the knife stands at pulse 0 (default 0); likewise\n"
        "  --origin-y MM     --origin-y\n"
        "  --pitch-x MM      screw pitch (default 0.5), --pulses-x N pulses per motor\n"
        "                    turn (800), --gear-x G motor turns per screw turn (1);\n"
        "                    likewise --pitch-y, --pulses-y, --gear-y\n"
        "  --backlash-x MM   play of the axis: travel lost when the motor reverses\n"
        "  --backlash-y MM   (default 0)\n"
        "A move takes its pulse count times the speed's pulse width (H/L, h/l, in\n"
        "0.02 ms; 50 at the start), multiplied by --time-scale.\n",
        stderr);
}

std::string unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char n = s[++i];
            out += n == 'r' ? '\r' : n == 'n' ? '\n' : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

double* mechanics(Options& o, const std::string& a) {
    const std::pair<const char*, double*> fields[] = {
        {"--origin-x", &o.originX},     {"--origin-y", &o.originY}, {"--pitch-x", &o.pitchX},
        {"--pulses-x", &o.pulsesX},     {"--gear-x", &o.gearX},     {"--backlash-x", &o.backlashX},
        {"--pitch-y", &o.pitchY},       {"--pulses-y", &o.pulsesY}, {"--gear-y", &o.gearY},
        {"--backlash-y", &o.backlashY},
    };
    for (const auto& [name, field] : fields)
        if (a == name) return field;
    return nullptr;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--log") {
            if (!value(o.logPath)) return false;
        } else if (a == "--state") {
            if (!value(o.statePath)) return false;
        } else if (a == "--time-scale") {
            if (!value(v)) return false;
            char* end = nullptr;
            o.timeScale = std::strtod(v.c_str(), &end);
            if (*end || o.timeScale < 0) return false;
        } else if (a == "--fast") {
            o.timeScale = 0;
        } else if (a == "--silent-after") {
            if (!value(v)) return false;
            char* end = nullptr;
            o.silentAfter = std::strtol(v.c_str(), &end, 10);
            if (*end || o.silentAfter < 0) return false;
        } else if (a == "--reply-at") {
            if (!value(v)) return false;
            const auto colon = v.find(':');
            if (colon == std::string::npos) return false;
            const std::string number = v.substr(0, colon);
            char* end = nullptr;
            const long n = std::strtol(number.c_str(), &end, 10);
            if (*end || n < 1) return false;
            o.replyAt[n] = unescape(v.substr(colon + 1));
        } else if (a == "--error") {
            if (!value(v) || v.size() != 1) return false;
            o.errorMark = v[0];
        } else if (a == "--no-reset-reply") {
            o.resetReply = false;
        } else if (a == "--die-with-parent") {
            o.dieWithParent = true;
        } else if (a == "--publish") {
            if (!value(o.publishPath)) return false;
        } else if (auto* field = mechanics(o, a)) {
            if (!value(v)) return false;
            char* end = nullptr;
            const double d = std::strtod(v.c_str(), &end);
            if (v.empty() || *end || !std::isfinite(d)) return false;
            const bool positive = a.rfind("--pitch", 0) == 0 || a.rfind("--pulses", 0) == 0 ||
                                  a.rfind("--gear", 0) == 0;
            if (positive ? d <= 0 : (a.rfind("--backlash", 0) == 0 && d < 0)) return false;
            *field = d;
        } else {
            return false;
        }
    }
    return true;
}

void writeAll(int fd, const std::string& s) {
    std::size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return;  // nobody holds the far end: the reply is lost, as on a real line
        }
    }
}

// A file replaced in one step, so that a reader never sees half of it.
void replaceFile(const std::string& path, const std::string& text) {
    if (path.empty()) return;
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    writeAll(fd, text);
    ::close(fd);
    (void)std::rename(tmp.c_str(), path.c_str());
}

void writeState(const std::string& path, const Board& b) { replaceFile(path, b.describe()); }

// The master side of a fresh pseudo-terminal; the slave starts raw so that a
// program that does not configure the line still sees the bytes unchanged.
int openTerminal(std::string& slavePath) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) return -1;
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        ::close(master);
        return -1;
    }
    const char* name = ::ptsname(master);
    if (!name) {
        ::close(master);
        return -1;
    }
    slavePath = name;
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave >= 0) {
        termios tio{};
        if (::tcgetattr(slave, &tio) == 0) {
            ::cfmakeraw(&tio);
            (void)::tcsetattr(slave, TCSANOW, &tio);
        }
        ::close(slave);
    }
    return master;
}

void pause(double ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

// The published position of the stage's knife, rewritten only when it changes.
struct Publisher {
    std::string path;
    std::string published;

    void publish(const StageMotion::Knife& k) {
        if (path.empty()) return;
        const std::string line = positionLine(k);
        if (line == published) return;
        published = line;
        replaceFile(path, line);
    }
};

double elapsedMs(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        usage();
        return 2;
    }
    if (o.dieWithParent) (void)::prctl(PR_SET_PDEATHSIG, SIGTERM);

    int logFd = -1;
    if (!o.logPath.empty()) {
        logFd =
            ::open(o.logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
        if (logFd < 0) {
            std::fprintf(stderr, "stage_emulator: cannot write %s: %s\n", o.logPath.c_str(),
                         std::strerror(errno));
            return 1;
        }
    }
    std::string path;
    const int master = openTerminal(path);
    if (master < 0) {
        std::fprintf(stderr, "stage_emulator: no pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    StageMotion stage(
        StageAxis(drivePerPulse(o.pitchX, o.pulsesX, o.gearX), o.backlashX, o.originX),
        StageAxis(drivePerPulse(o.pitchY, o.pulsesY, o.gearY), o.backlashY, o.originY));
    writeState(o.statePath, stage.board());
    Publisher publisher{o.publishPath, {}};
    publisher.publish(stage.knifeAtRest());
    const auto start = std::chrono::steady_clock::now();
    const double publishStep = kPublishStepMs * (o.timeScale > 0 ? o.timeScale : 1);
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);

    long received = 0;
    for (;;) {
        pollfd p{master, POLLIN, 0};
        const int pr = ::poll(&p, 1, 200);
        if (pr < 0 && errno != EINTR) return 1;
        if (pr <= 0) continue;
        char buf[64];
        const ssize_t n = (p.revents & POLLIN) ? ::read(master, buf, sizeof buf) : -1;
        if (n <= 0) {
            // Nobody holds the terminal (EIO, hang-up): the tester opens it
            // anew for every command, so wait and read on.
            pause(5);
            continue;
        }
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buf[i];
            ++received;
            if (logFd >= 0) writeAll(logFd, std::string(1, c));
            const Board& board = stage.board();
            const std::int64_t px = board.positionX(), py = board.positionY();
            Board::Reply r = stage.feed(c, elapsedMs(start), o.timeScale);
            writeState(o.statePath, board);
            const bool moved = board.positionX() != px || board.positionY() != py;
            // The move runs before the board answers, as on the real board,
            // the published position following it; a character that gets no
            // reply still moves the stage.
            if (moved) {
                for (double now = elapsedMs(start); now < stage.motionEndMs();
                     now = elapsedMs(start)) {
                    publisher.publish(stage.knifeAt(now));
                    pause(std::min(publishStep, stage.motionEndMs() - now));
                }
                publisher.publish(stage.knifeAtRest());
            }
            if (o.silentAfter >= 0 && received > o.silentAfter) continue;
            if (c == 'W' && !o.resetReply) continue;
            if (o.errorMark && (c == 'X' || c == 'Y'))
                r.text = std::string(1, c) + o.errorMark + "\r\n";
            if (auto it = o.replyAt.find(received); it != o.replyAt.end()) r.text = it->second;
            if (!moved) pause(r.delayMs * o.timeScale);
            writeAll(master, r.text);
        }
    }
}
