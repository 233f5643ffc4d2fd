/// \file The run setup and the tick: which start is accepted, when a run ends, and what each draws
/// in which order.

#include "sim/simulation.h"

#include "platform/picture.h"
#include "sim/animation.h"
#include "sim/carts.h"
#include "sim/scene.h"

#include <utility>

namespace sim {

Simulation::Simulation(platform::Picture& picture, platform::NumberMarks marks)
    : picture_(picture), marks_(std::move(marks))
{
}

bool Simulation::start(const Parameters& parameters)
{
    wipeTrailStrips(picture_);

    state_.PosicionInicial1 = parameters.P1;
    state_.PosicionFinal1 = finalPosition(parameters.cart1(), parameters.F);
    state_.PosicionInicial2 = parameters.P2;
    state_.PosicionFinal2 = finalPosition(parameters.cart2(), parameters.F);
    setExtent(state_);

    // Wiped before the check, so a refused start still clears the old labels.
    wipeScaleStrip(picture_);

    const bool accepted = state_.Maximo != state_.Minimo;
    if (accepted) {
        eraseCarts(picture_, state_);
        drawScale(picture_, state_, marks_);
    }
    state_.Tiempo = 0;
    state_.TiempoAnterior = 0;
    return accepted;
}

bool Simulation::tick(const Parameters& parameters)
{
    if (!(state_.Tiempo < parameters.F / 10.0))
        return false;

    // Accumulated, never a tick count times the step: the rounding decides the edge ticks.
    state_.Tiempo += 0.025;

    const CartMotion cart1 = parameters.cart1();
    const CartMotion cart2 = parameters.cart2();
    moveCart(picture_, state_, cart1, UpperCart);
    moveCart(picture_, state_, cart2, LowerCart);

    // Recorded whether or not the carts have started: the next start erases here.
    state_.TiempoAnterior = state_.Tiempo;
    state_.PantallaX1 = cartPictureX(cart1, state_.Tiempo, state_, picture_.widthTwips());
    state_.PantallaX2 = cartPictureX(cart2, state_.Tiempo, state_, picture_.widthTwips());
    state_.Velocidad1 = parameters.V1 / 10.0;
    state_.Velocidad2 = parameters.V2 / 10.0;

    dropTrailDot(picture_, state_, cart1, UpperCart);
    dropTrailDot(picture_, state_, cart2, LowerCart);
    return true;
}

std::string Simulation::timeText() const
{
    return platform::formatNumber(state_.Tiempo, 2, marks_);
}

} // namespace sim
