#include "behaviour/scenetext.h"

#include "sim/motion.h"
#include "sim/runstate.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

namespace behaviour {
namespace {

using Run = DrawnScene::Run;

// A cart as the drawing shows it: cart 1 red on the upper track, cart 2 blue on the lower.
struct Cart
{
    const char* colour;
    const char* track;
    sim::CartMotion motion;
};

std::array<Cart, 2> cartsOf(const sim::Parameters& values)
{
    return {{{"rojo", "arriba", values.cart1()}, {"azul", "abajo", values.cart2()}}};
}

// Tiempo of a run's last tick, from the same sums its ticks make.
double lastTickTime(std::int16_t F)
{
    double time = 0;
    while (time < F / 10.0)
        time += 0.025;
    return time;
}

// Nothing is drawn before a run's first tick; from then on a cart is drawn
// once its start time has come.
bool drawnAt(const sim::CartMotion& cart, double time)
{
    return time > 0 && sim::hasStarted(cart, time);
}

// When the two carts, both drawn by `now`, are level: the one moment a cart
// passes, crosses or meets the other, or the whole time they go together.
struct Meeting
{
    enum Kind { Pass, Cross, Meet, Together } kind = Meet;
    double time = 0;
    double place = 0;
    int passer = 0; // 0 for cart 1, 1 for cart 2, for a pass
};

int signOf(long value)
{
    return (value > 0) - (value < 0);
}

std::optional<Meeting> meetingBy(const sim::Parameters& values, double now)
{
    const sim::CartMotion one = values.cart1();
    const sim::CartMotion two = values.cart2();
    if (!drawnAt(one, now) || !drawnAt(two, now))
        return std::nullopt;
    // In hundredths, the gap x1 - x2 is `gap` when the later cart sets off and
    // grows by `slope` a second: whole numbers, so a tie is a tie.
    const int later = std::max(one.S, two.S);
    const long slope = 10L * (one.V - two.V);
    const long gap = long{one.V} * (later - one.S) - long{two.V} * (later - two.S) + 100L * (one.P - two.P);
    const double setOff = later / 10.0;
    if (slope == 0) {
        if (gap != 0)
            return std::nullopt;
        return Meeting{Meeting::Together, setOff, sim::position(one, setOff), 0};
    }
    if (gap == 0)
        return Meeting{Meeting::Meet, setOff, sim::position(one, setOff), 0};
    if (signOf(gap) == signOf(slope))
        return std::nullopt; // drawing apart
    const double level = setOff - static_cast<double>(gap) / static_cast<double>(slope);
    if (level > now)
        return std::nullopt;
    Meeting meeting{Meeting::Pass, level, sim::position(one, level), 0};
    if (level == now)
        meeting.kind = Meeting::Meet;
    else if (long{one.V} * two.V < 0)
        meeting.kind = Meeting::Cross;
    else
        // Both go one way, or one stands: the passer ends up ahead that way.
        meeting.passer = ((one.V + two.V > 0) == (slope > 0)) ? 0 : 1;
    return meeting;
}

class Teller
{
public:
    explicit Teller(const platform::NumberMarks& marks) : marks_(marks) {}

    std::string description(const DrawnScene& scene) const
    {
        if (scene.refused) {
            std::string text = refusal(*scene.refused);
            return text + ' ' + (scene.run == Run::None ? "El área está vacía." : leftOver(scene));
        }
        if (scene.run == Run::None)
            return "El área está vacía: todavía no ha empezado ningún movimiento.";
        std::string text;
        switch (scene.run) {
        case Run::Running:
            text = "Movimiento en curso: " + time(scene.time) + " de " + seconds(scene.values.F / 10.0) + '.';
            break;
        case Run::Stopped:
            text = "Movimiento detenido " + at(scene.time) + '.';
            break;
        default:
            text = "Movimiento terminado " + at(scene.time) + '.';
            break;
        }
        return text + ' ' + scale(scene.values) + ' ' + where(scene);
    }

    std::string start(const DrawnScene& scene) const
    {
        const sim::Parameters& values = scene.values;
        std::string text = "Empieza un movimiento de " + seconds(values.F / 10.0) + ". " + scale(values);
        const double last = lastTickTime(values.F);
        for (const Cart& cart : cartsOf(values)) {
            const sim::CartMotion& motion = cart.motion;
            text += ' ' + placed(cart);
            if (!drawnAt(motion, last))
                text += " no llegará a salir: el movimiento termina antes.";
            else if (motion.V == 0)
                text +=
                    " aparece parado en la posición " + position(motion.P) + ' ' + at(motion.S / 10.0) + '.';
            else
                text += " sale de la posición " + position(motion.P) + ' ' + at(motion.S / 10.0) +
                        " hacia la " + direction(motion.V) + ", a " + speed(motion.V) + '.';
        }
        return text;
    }

    std::string end(const DrawnScene& scene) const
    {
        const std::string head = scene.run == Run::Stopped ? "Movimiento detenido " : "Fin del movimiento ";
        return head + at(scene.time) + ". " + where(scene);
    }

    std::string refusal(const sim::Parameters& values) const
    {
        return "Nada se mueve: los dos carros empiezan y acaban en la misma posición, " +
               position(values.P1) + '.';
    }

private:
    // Each cart, which one leads, and when they were level.
    std::string where(const DrawnScene& scene) const
    {
        const std::array<Cart, 2> carts = cartsOf(scene.values);
        std::string text = cartNow(carts[0], scene) + ' ' + cartNow(carts[1], scene);
        const std::optional<Meeting> meeting = meetingBy(scene.values, scene.time);
        // Carts that go together lead neither.
        if (drawnAt(carts[0].motion, scene.time) && drawnAt(carts[1].motion, scene.time) &&
            !(meeting && meeting->kind == Meeting::Together))
            text += ' ' + lead(carts, scene.time);
        if (meeting)
            text += ' ' + level(*meeting, carts, scene.run == Run::Running);
        return text;
    }

    std::string cartNow(const Cart& cart, const DrawnScene& scene) const
    {
        const sim::CartMotion& motion = cart.motion;
        std::string text = placed(cart);
        if (drawnAt(motion, scene.time)) {
            const std::string place = position(sim::position(motion, scene.time));
            if (scene.run != Run::Running)
                return text + " está en la posición " + place + '.';
            if (motion.V == 0)
                return text + " está parado en la posición " + place + '.';
            return text + " está en la posición " + place + " y se mueve hacia la " + direction(motion.V) +
                   '.';
        }
        if (scene.run == Run::Running)
            return text + " aún no ha salido: saldrá de la posición " + position(motion.P) + ' ' +
                   at(motion.S / 10.0) + '.';
        return text + " no llegó a salir: salía " + at(motion.S / 10.0) + '.';
    }

    // Ahead is further along the way both go; where they go different ways, the right.
    std::string lead(const std::array<Cart, 2>& carts, double now) const
    {
        const double x1 = sim::position(carts[0].motion, now);
        const double x2 = sim::position(carts[1].motion, now);
        if (position(x1) == position(x2))
            return "Los dos carros están en la misma posición.";
        const int V1 = carts[0].motion.V;
        const int V2 = carts[1].motion.V;
        const Cart& right = x1 > x2 ? carts[0] : carts[1];
        const Cart& left = x1 > x2 ? carts[1] : carts[0];
        if (V1 > 0 && V2 > 0)
            return "El carro " + std::string(right.colour) + " va delante.";
        if (V1 < 0 && V2 < 0)
            return "El carro " + std::string(left.colour) + " va delante.";
        return "El carro " + std::string(right.colour) + " está más a la derecha.";
    }

    std::string level(const Meeting& meeting, const std::array<Cart, 2>& carts, bool running) const
    {
        const std::string when = " en la posición " + position(meeting.place) + ' ' + at(meeting.time) + '.';
        switch (meeting.kind) {
        case Meeting::Pass: {
            const Cart& passer = carts[static_cast<std::size_t>(meeting.passer)];
            const Cart& passed = carts[static_cast<std::size_t>(1 - meeting.passer)];
            return "El carro " + std::string(passer.colour) + " adelantó al carro " + passed.colour + when;
        }
        case Meeting::Cross:
            return "Los dos carros se cruzaron" + when;
        case Meeting::Meet:
            return "Los dos carros coincidieron" + when;
        case Meeting::Together:
            break;
        }
        return (running ? "Los dos carros van juntos " : "Los dos carros fueron juntos ") +
               since(meeting.time) + '.';
    }

    // After a refused start: the last run's carts, without its numbers and dots.
    std::string leftOver(const DrawnScene& scene) const
    {
        std::vector<std::string> carts;
        for (const Cart& cart : cartsOf(scene.values))
            if (drawnAt(cart.motion, scene.time))
                carts.push_back("el carro " + std::string(cart.colour) + " en la posición " +
                                position(sim::position(cart.motion, scene.time)));
        if (carts.empty())
            return "Del movimiento anterior queda la escala, sin sus números.";
        std::string text =
            carts.size() == 1 ? "Del movimiento anterior queda " : "Del movimiento anterior quedan ";
        for (std::size_t i = 0; i < carts.size(); ++i) {
            if (i > 0)
                text += " y ";
            text += carts[i];
        }
        return text + ", sin los números de la escala ni las marcas del recorrido.";
    }

    std::string scale(const sim::Parameters& values) const
    {
        sim::RunState state;
        state.PosicionInicial1 = values.P1;
        state.PosicionFinal1 = sim::finalPosition(values.cart1(), values.F);
        state.PosicionInicial2 = values.P2;
        state.PosicionFinal2 = sim::finalPosition(values.cart2(), values.F);
        sim::setExtent(state);
        return "La escala va de " + position(state.Minimo) + " a " + position(state.Maximo) + '.';
    }

    static std::string placed(const Cart& cart)
    {
        return "El carro " + std::string(cart.colour) + ", en la pista de " + cart.track + ',';
    }

    static const char* direction(int V) { return V > 0 ? "derecha" : "izquierda"; }

    // The pattern's digits without the zeros that end them: "12,3", "-80", "2,5".
    std::string number(double value, int decimals) const
    {
        std::string text = platform::formatNumber(value, decimals, marks_);
        const auto mark = text.rfind(marks_.decimal);
        if (marks_.decimal.empty() || mark == std::string::npos)
            return text;
        const auto fraction = mark + marks_.decimal.size();
        const auto last = text.find_last_not_of('0');
        text.erase(last < fraction ? mark : last + 1);
        return text;
    }

    // As the scale's labels round them.
    std::string position(double x) const { return number(x, 1); }
    // As the time box rounds it.
    std::string time(double t) const { return number(t, 2); }
    std::string seconds(double t) const
    {
        const std::string text = time(t);
        return text + (text == "1" ? " segundo" : " segundos");
    }
    std::string at(double t) const
    {
        const std::string text = time(t);
        return text == "1" ? "en el segundo 1" : "a los " + text + " segundos";
    }
    std::string since(double t) const
    {
        const std::string text = time(t);
        return text == "1" ? "desde el segundo 1" : "desde los " + text + " segundos";
    }
    std::string speed(int V) const
    {
        return platform::doubleText(std::abs(V) / 10.0, marks_) + " por segundo";
    }

    const platform::NumberMarks& marks_;
};

} // namespace

std::string sceneDescription(const DrawnScene& scene, const platform::NumberMarks& marks)
{
    return Teller(marks).description(scene);
}

std::string startAnnouncement(const DrawnScene& scene, const platform::NumberMarks& marks)
{
    return Teller(marks).start(scene);
}

std::string endAnnouncement(const DrawnScene& scene, const platform::NumberMarks& marks)
{
    return Teller(marks).end(scene);
}

std::string refusalAnnouncement(const sim::Parameters& values, const platform::NumberMarks& marks)
{
    return Teller(marks).refusal(values);
}

} // namespace behaviour
