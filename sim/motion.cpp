/// \file A cart's position at constant velocity, the run's extent from the initial and final
/// positions, and PosicionPantalla.

#include "sim/motion.h"

namespace sim {

double position(const CartMotion& cart, double t)
{
    return ((cart.V * (t - cart.S / 10.0)) / 10.0) + cart.P;
}

double finalPosition(const CartMotion& cart, std::int16_t F)
{
    const int travelled = (F - cart.S) * cart.V; // within +-10000: no overflow
    return (travelled / 100.0) + cart.P;
}

bool hasStarted(const CartMotion& cart, double t)
{
    return t >= cart.S / 10.0;
}

namespace {

// The larger and the smaller end of one cart's path; on a tie the final
// position is the larger.
void orderEnds(double initial, double last, double& larger, double& smaller)
{
    if (initial > last) {
        larger = initial;
        smaller = last;
    } else {
        larger = last;
        smaller = initial;
    }
}

} // namespace

void setExtent(RunState& state)
{
    orderEnds(state.PosicionInicial1, state.PosicionFinal1, state.Mayor1, state.Menor1);
    orderEnds(state.PosicionInicial2, state.PosicionFinal2, state.Mayor2, state.Menor2);
    state.Maximo = state.Mayor1 > state.Mayor2 ? state.Mayor1 : state.Mayor2;
    state.Minimo = state.Menor1 > state.Menor2 ? state.Menor2 : state.Menor1;
}

double PosicionPantalla(double x, const RunState& state, float W)
{
    const double span = state.Maximo - state.Minimo;
    return (0.8 * W * x) / span + (0.1 * W * state.Maximo - 0.9 * W * state.Minimo) / span;
}

double cartPictureX(const CartMotion& cart, double t, const RunState& state, float W)
{
    return PosicionPantalla(position(cart, t), state, W);
}

} // namespace sim
