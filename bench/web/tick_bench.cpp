// The worst tick on the shared raster: both carts erased and drawn
// again, and both dropping a trail dot. The same source runs natively and as
// WebAssembly under node, so the two figures compare the same work.
//   kelvaro_web_tick_bench [runs]   prints the median, 99th percentile and worst, in microseconds

#include "picture/raster.h"
#include "sim/simulation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

class NoText : public picture::GlyphSource
{
public:
    picture::GlyphMask render(std::string_view /*text*/, double pixelSize) override
    {
        const int size = static_cast<int>(pixelSize);
        return {size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size), 0)};
    }
};

// Both carts under way from time 0 over the whole range, for 400 ticks.
constexpr sim::Parameters worst{.P1 = -100, .P2 = 100, .V1 = 100, .V2 = -100, .S1 = 0, .S2 = 0, .F = 100};

void measure(double scale, int runs)
{
    NoText text;
    picture::Raster picture({10455, 3735}, {693, 245},
                            {static_cast<int>(693 * scale), static_cast<int>(245 * scale)}, text);
    picture.setDrawWidth(2);
    picture.setFontSize(15);
    sim::Simulation simulation(picture, {});

    std::vector<double> micros;
    for (int run = 0; run < runs; ++run) {
        simulation.start(worst);
        for (int tick = 1; tick <= 400; ++tick) {
            const auto before = std::chrono::steady_clock::now();
            simulation.tick(worst);
            const auto after = std::chrono::steady_clock::now();
            picture.takeChanged();
            // Every fourth tick drops both dots: the most work a tick does.
            if (tick % 4 == 0)
                micros.push_back(std::chrono::duration<double, std::micro>(after - before).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) {
        return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))];
    };
    std::printf("raster scale %.0f: worst tick median %.2f us, p99 %.2f us, max %.2f us over %zu ticks\n",
                scale, at(0.5), at(0.99), micros.back(), micros.size());
}

} // namespace

int main(int argc, char** argv)
{
    const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
    const int runs = arguments.size() > 1 ? std::atoi(arguments[1]) : 50;
    for (const double scale : {1.0, 2.0})
        measure(scale, runs);
}
