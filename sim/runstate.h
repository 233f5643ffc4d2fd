#pragma once

/// \file The run state the simulation window keeps for its whole life: the sixteen variables the
/// start and the tick read and write.

namespace sim {

// The sixteen variables the simulation window keeps for its whole life. All
// start at zero: before the first run every one behaves as 0.
struct RunState
{
    double Tiempo = 0.0;         // simulated time of the current tick, seconds
    double TiempoAnterior = 0.0; // time at which the carts were last drawn
    double PosicionInicial1 = 0.0;
    double PosicionFinal1 = 0.0;
    double PosicionInicial2 = 0.0;
    double PosicionFinal2 = 0.0;
    double Mayor1 = 0.0;
    double Menor1 = 0.0;
    double Mayor2 = 0.0;
    double Menor2 = 0.0;
    double Maximo = 0.0;     // right end of the run's world extent
    double Minimo = 0.0;     // left end of the run's world extent
    double PantallaX1 = 0.0; // picture x of cart 1 at the last tick
    double PantallaX2 = 0.0;
    double Velocidad1 = 0.0; // velocity of cart 1 at the last tick, picks its eraser glyph
    double Velocidad2 = 0.0;

    bool operator==(const RunState&) const = default;
};

} // namespace sim
