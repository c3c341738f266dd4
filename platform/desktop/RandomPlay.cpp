/*
 * Writes a play script of random taps, drags, strokes and back keys that ends with a check that
 * input still gets through. Dice supplies the numbers, and ScriptWriter turns them into lines and
 * returns the seconds each line accounts for. randomPlayScript() adds those up until the requested
 * time is filled. One Dice serves the whole script, so an extra draw anywhere changes what follows
 * for the same seed.
 */
#include "platform/desktop/RandomPlay.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace desktop {
namespace {

constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 960;
// Long enough for the curtain (about 3.1 s) and any dialog to settle.
constexpr double kSettleSeconds = 6;
constexpr double kSettleTimeout = 10;

// std::mt19937 gives the same numbers everywhere; the distributions of the standard library
// do not, so the mapping to ranges is done here.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : m_engine(seed) {}
    double between(double low, double high) {
        // Dividing a 32-bit draw by 2^32 gives a fraction from 0 to just under 1, so high itself
        // is not reached. A draw of 2147483648 is 0.5, which between(20, 80) turns into 50.
        return low + (high - low) * (static_cast<double>(m_engine()) / 4294967296.0);
    }
    bool chance(double probability) { return between(0, 1) < probability; }

  private:
    std::mt19937 m_engine;
};

struct VisibleFrame {
    float left, bottom, width, height;
};

// The design frame grown to the frame's shape, as the game's screen adaptation shows it.
VisibleFrame visibleFrame(int frameWidth, int frameHeight) {
    // The smaller ratio fits the whole design area, and the other axis gains the surplus equally
    // on both sides. At 1080x1920 the scale is 1.6875, so the height becomes about 1137.78 and
    // bottom about -88.89. Both sizes must be positive, as the scale is a divisor.
    float scale = std::min(frameWidth / kDesignWidth, frameHeight / kDesignHeight);
    float width = frameWidth / scale;
    float height = frameHeight / scale;
    return {(kDesignWidth - width) / 2, (kDesignHeight - height) / 2, width, height};
}

class ScriptWriter {
  public:
    ScriptWriter(Dice& dice, VisibleFrame frame) : m_dice(dice), m_frame(frame) {}

    double addAction() {
        // The thresholds are cumulative: 45% taps, 30% drags, 17% strokes and 8% back keys.
        double pick = m_dice.between(0, 1);
        if (pick < 0.45)
            return addLine("tap " + point(), 2.0 / 60);
        if (pick < 0.75) {
            // Rounded before use, so the time counted equals the time written.
            double seconds = round(m_dice.between(0.2, 1.0));
            return addLine("drag " + point() + " " + point() + " " + number(seconds), seconds);
        }
        if (pick < 0.92) {
            double seconds = round(m_dice.between(0.5, 3.0));
            return addLine("stroke " + point() + " " + number(seconds) + " " +
                               number(round(m_dice.between(20, 80))),
                           seconds);
        }
        return addLine("back", 1.0 / 60);
    }
    double addPause() {
        double seconds = round(m_dice.chance(0.2) ? m_dice.between(1, 3) : m_dice.between(0, 0.5));
        return addLine("wait " + number(seconds), seconds);
    }
    double addLine(const std::string& line, double seconds) {
        m_text += line + "\n";
        return seconds;
    }
    const std::string& text() const { return m_text; }

  private:
    static double round(double value) { return static_cast<int>(value * 100 + 0.5) / 100.0; }
    static std::string number(double value) {
        char text[32];
        // Six significant digits are enough for two decimals up to 9999.99.
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
    std::string point() {
        return number(round(m_dice.between(m_frame.left, m_frame.left + m_frame.width))) + " " +
               number(round(m_dice.between(m_frame.bottom, m_frame.bottom + m_frame.height)));
    }

    Dice& m_dice;
    VisibleFrame m_frame;
    std::string m_text;
};

}  // namespace

std::string randomPlayScript(const RandomPlayOptions& options) {
    Dice dice(options.seed);
    ScriptWriter script(dice, visibleFrame(options.frameWidth, options.frameHeight));
    char header[160];
    std::snprintf(header, sizeof header, "# Random play: seed %u, %g s of input at %dx%d.",
                  options.seed, options.seconds, options.frameWidth, options.frameHeight);
    script.addLine(header, 0);
    // Every action counts for at least 1/60 s, so the loop ends. The last turn may overshoot by up
    // to about 6 s, and with zero seconds only the closing check is written.
    for (double played = 0; played < options.seconds;)
        played += script.addAction() + script.addPause();
    script.addLine(
        "# Not stuck: once things settle, no transition runs and touches reach the "
        "screen.",
        0);
    // The casts drop fractions, so both settle constants should stay whole numbers.
    script.addLine("wait " + std::to_string(static_cast<int>(kSettleSeconds)), kSettleSeconds);
    script.addLine("expect-input " + std::to_string(static_cast<int>(kSettleTimeout)), 0);
    return script.text();
}

}  // namespace desktop
