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

bool hasStarted(const CartMotion& cart, double Tiempo)
{
    return Tiempo >= cart.S / 10.0;
}

namespace {

// The larger and the smaller end of one cart's path; on a tie the final
// position is the larger.
void orderEnds(double initial, double last, double& mayor, double& menor)
{
    if (initial > last) {
        mayor = initial;
        menor = last;
    } else {
        mayor = last;
        menor = initial;
    }
}

} // namespace

void setExtent(RunState& s)
{
    orderEnds(s.PosicionInicial1, s.PosicionFinal1, s.Mayor1, s.Menor1);
    orderEnds(s.PosicionInicial2, s.PosicionFinal2, s.Mayor2, s.Menor2);
    s.Maximo = s.Mayor1 > s.Mayor2 ? s.Mayor1 : s.Mayor2;
    s.Minimo = s.Menor1 > s.Menor2 ? s.Menor2 : s.Menor1;
}

double PosicionPantalla(double x, const RunState& s, float W)
{
    const double span = s.Maximo - s.Minimo;
    return (0.8 * W * x) / span + (0.1 * W * s.Maximo - 0.9 * W * s.Minimo) / span;
}

double cartPictureX(const CartMotion& cart, double t, const RunState& state, float W)
{
    return PosicionPantalla(position(cart, t), state, W);
}

} // namespace sim
