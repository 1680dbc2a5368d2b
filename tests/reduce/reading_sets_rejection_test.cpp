// How often the rejection takes a good reading, by the number of readings a
// zone: an even count must not reject far more often than an odd one.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "reduce/reading_sets.h"

LYRNEX_TEST_KIND(unit);

TEST(ReadingSetsRejection, NormalReadings_FewRejectedWhateverTheCount) {
    std::mt19937 rng(7);
    std::normal_distribution<double> noise(0, 0.001);
    for (int sets : {3, 4, 5, 6}) {
        int rejected = 0, readings = 0;
        for (int run = 0; run < 40; ++run) {
            std::vector<SetReading> in;
            for (int s = 1; s <= sets; ++s)
                for (int z = 0; z < 10; ++z)
                    in.push_back({10.0 + 9.0 * z, noise(rng), s, std::nan("")});
            const SetAnalysis a = analyseReadingSets(in, 1.0, false, 0.0);
            for (const ZoneSet& z : a.zones) rejected += static_cast<int>(z.rejected.size());
            readings += static_cast<int>(in.size());
        }
        // About 2 % for three or five readings; four lost 7 % before the
        // middle pair's half gap was kept out of the scale.
        EXPECT_LT(static_cast<double>(rejected) / readings, 0.04) << sets << " readings a zone";
    }
}
