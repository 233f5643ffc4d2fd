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

bool Simulation::Start(const Parameters& parameters)
{
    WipeTrailStrips(picture_);

    state_.PosicionInicial1 = parameters.P1;
    state_.PosicionFinal1 = FinalPosition(parameters.Cart1(), parameters.F);
    state_.PosicionInicial2 = parameters.P2;
    state_.PosicionFinal2 = FinalPosition(parameters.Cart2(), parameters.F);
    SetExtent(state_);

    // Wiped before the check, so a refused start still clears the old labels.
    WipeScaleStrip(picture_);

    const bool accepted = state_.Maximo != state_.Minimo;
    if (accepted) {
        EraseCarts(picture_, state_);
        DrawScale(picture_, state_, marks_);
    }
    state_.Tiempo = 0;
    state_.TiempoAnterior = 0;
    return accepted;
}

bool Simulation::Tick(const Parameters& parameters)
{
    if (!(state_.Tiempo < parameters.F / 10.0))
        return false;

    // Accumulated, never a tick count times the step: the rounding decides the edge ticks.
    state_.Tiempo += 0.025;

    const CartMotion cart1 = parameters.Cart1();
    const CartMotion cart2 = parameters.Cart2();
    MoveCart(picture_, state_, cart1, UpperCart);
    MoveCart(picture_, state_, cart2, LowerCart);

    // Recorded whether or not the carts have started: the next start erases here.
    state_.TiempoAnterior = state_.Tiempo;
    state_.PantallaX1 = CartPictureX(cart1, state_.Tiempo, state_, picture_.Width());
    state_.PantallaX2 = CartPictureX(cart2, state_.Tiempo, state_, picture_.Width());
    state_.Velocidad1 = parameters.V1 / 10.0;
    state_.Velocidad2 = parameters.V2 / 10.0;

    DropTrailDot(picture_, state_, cart1, UpperCart);
    DropTrailDot(picture_, state_, cart2, LowerCart);
    return true;
}

std::string Simulation::TimeText() const
{
    return platform::FormatNumber(state_.Tiempo, 2, marks_);
}

} // namespace sim
