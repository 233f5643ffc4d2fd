/// \file The Spanish sentences of the scene's description and announcements, worked out from the
/// run as the program drew it.

#include "behaviour/scenetext.h"

#include "sim/motion.h"
#include "sim/runstate.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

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

// Sentences written one piece after another into one text: a call per piece
// and no text made on the way, which keeps the page's module small.
class Teller
{
public:
    explicit Teller(const platform::NumberMarks& marks) : marks_(marks) {}

    std::string take() { return std::move(out_); }

    void description(const DrawnScene& scene)
    {
        if (scene.refused) {
            refusal(*scene.refused);
            if (scene.run == Run::None)
                put(" El área está vacía.");
            else
                leftOver(scene);
            return;
        }
        switch (scene.run) {
        case Run::None:
            put("El área está vacía: todavía no ha empezado ningún movimiento.");
            return;
        case Run::Running:
            put("Movimiento en curso: ");
            time(scene.time);
            put(" de ");
            seconds(scene.values.F / 10.0);
            break;
        case Run::Stopped:
            put("Movimiento detenido ");
            at(scene.time);
            break;
        case Run::Ended:
            put("Movimiento terminado ");
            at(scene.time);
            break;
        }
        put(". ");
        scale(scene.values);
        put(" ");
        where(scene);
    }

    void start(const DrawnScene& scene)
    {
        const sim::Parameters& values = scene.values;
        put("Empieza un movimiento de ");
        seconds(values.F / 10.0);
        put(". ");
        scale(values);
        const double last = lastTickTime(values.F);
        for (const Cart& cart : cartsOf(values)) {
            const sim::CartMotion& motion = cart.motion;
            put(" ");
            placed(cart);
            if (!drawnAt(motion, last)) {
                put(" no llegará a salir: el movimiento termina antes.");
                continue;
            }
            put(motion.V == 0 ? " aparece parado en la posición " : " sale de la posición ");
            position(motion.P);
            put(" ");
            at(motion.S / 10.0);
            if (motion.V != 0) {
                put(" hacia la ");
                put(direction(motion.V));
                put(", a ");
                speed(motion.V);
            }
            put(".");
        }
    }

    void end(const DrawnScene& scene)
    {
        put(scene.run == Run::Stopped ? "Movimiento detenido " : "Fin del movimiento ");
        at(scene.time);
        put(". ");
        where(scene);
    }

    void refusal(const sim::Parameters& values)
    {
        put("Nada se mueve: los dos carros empiezan y acaban en la misma posición, ");
        position(values.P1);
        put(".");
    }

private:
    // Each cart, which one leads, and when they were level.
    void where(const DrawnScene& scene)
    {
        const std::array<Cart, 2> carts = cartsOf(scene.values);
        cartNow(carts[0], scene);
        put(" ");
        cartNow(carts[1], scene);
        const std::optional<Meeting> meeting = meetingBy(scene.values, scene.time);
        // Carts that go together lead neither.
        if (drawnAt(carts[0].motion, scene.time) && drawnAt(carts[1].motion, scene.time) &&
            !(meeting && meeting->kind == Meeting::Together)) {
            put(" ");
            lead(carts, scene.time);
        }
        if (meeting) {
            put(" ");
            level(*meeting, carts, scene.run == Run::Running);
        }
    }

    void cartNow(const Cart& cart, const DrawnScene& scene)
    {
        const sim::CartMotion& motion = cart.motion;
        placed(cart);
        if (drawnAt(motion, scene.time)) {
            const bool standing = scene.run == Run::Running && motion.V == 0;
            put(standing ? " está parado en la posición " : " está en la posición ");
            position(sim::position(motion, scene.time));
            if (scene.run == Run::Running && motion.V != 0) {
                put(" y se mueve hacia la ");
                put(direction(motion.V));
            }
        } else if (scene.run == Run::Running) {
            put(" aún no ha salido: saldrá de la posición ");
            position(motion.P);
            put(" ");
            at(motion.S / 10.0);
        } else {
            put(" no llegó a salir: salía ");
            at(motion.S / 10.0);
        }
        put(".");
    }

    // Ahead is further along the way both go; where they go different ways, the right.
    void lead(const std::array<Cart, 2>& carts, double now)
    {
        const double x1 = sim::position(carts[0].motion, now);
        const double x2 = sim::position(carts[1].motion, now);
        if (number(x1, 1) == number(x2, 1)) {
            put("Los dos carros están en la misma posición.");
            return;
        }
        const int V1 = carts[0].motion.V;
        const int V2 = carts[1].motion.V;
        const bool bothRight = V1 > 0 && V2 > 0;
        const bool bothLeft = V1 < 0 && V2 < 0;
        // The leader is the right one unless both go left.
        const bool firstLeads = bothLeft ? x1 < x2 : x1 > x2;
        put("El carro ");
        put(carts[firstLeads ? 0 : 1].colour);
        put(bothRight || bothLeft ? " va delante." : " está más a la derecha.");
    }

    void level(const Meeting& meeting, const std::array<Cart, 2>& carts, bool running)
    {
        switch (meeting.kind) {
        case Meeting::Pass:
            put("El carro ");
            put(carts[static_cast<std::size_t>(meeting.passer)].colour);
            put(" adelantó al carro ");
            put(carts[static_cast<std::size_t>(1 - meeting.passer)].colour);
            break;
        case Meeting::Cross:
            put("Los dos carros se cruzaron");
            break;
        case Meeting::Meet:
            put("Los dos carros coincidieron");
            break;
        case Meeting::Together:
            put(running ? "Los dos carros van juntos " : "Los dos carros fueron juntos ");
            since(meeting.time);
            put(".");
            return;
        }
        put(" en la posición ");
        position(meeting.place);
        put(" ");
        at(meeting.time);
        put(".");
    }

    // After a refused start: the last run's carts, without its numbers and dots.
    void leftOver(const DrawnScene& scene)
    {
        const std::array<Cart, 2> carts = cartsOf(scene.values);
        const bool shown[] = {drawnAt(carts[0].motion, scene.time), drawnAt(carts[1].motion, scene.time)};
        if (!shown[0] && !shown[1]) {
            put(" Del movimiento anterior queda la escala, sin sus números.");
            return;
        }
        put(shown[0] && shown[1] ? " Del movimiento anterior quedan " : " Del movimiento anterior queda ");
        for (std::size_t k = 0; k < 2; ++k) {
            if (!shown[k])
                continue;
            if (k == 1 && shown[0])
                put(" y ");
            put("el carro ");
            put(carts[k].colour);
            put(" en la posición ");
            position(sim::position(carts[k].motion, scene.time));
        }
        put(", sin los números de la escala ni las marcas del recorrido.");
    }

    void scale(const sim::Parameters& values)
    {
        sim::RunState state;
        state.PosicionInicial1 = values.P1;
        state.PosicionFinal1 = sim::finalPosition(values.cart1(), values.F);
        state.PosicionInicial2 = values.P2;
        state.PosicionFinal2 = sim::finalPosition(values.cart2(), values.F);
        sim::setExtent(state);
        put("La escala va de ");
        position(state.Minimo);
        put(" a ");
        position(state.Maximo);
        put(".");
    }

    void placed(const Cart& cart)
    {
        put("El carro ");
        put(cart.colour);
        put(", en la pista de ");
        put(cart.track);
        put(",");
    }

    static const char* direction(int V) { return V > 0 ? "derecha" : "izquierda"; }

    void put(const char* text) { out_ += text; }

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
    void position(double x) { out_ += number(x, 1); }
    // As the time box rounds it.
    void time(double t) { out_ += number(t, 2); }
    // "2,5 segundos", "1 segundo"; "a los 2,5 segundos", "en el segundo 1"; "desde los 2 segundos".
    void seconds(double t) { timed(t, "", " segundos", "", " segundo"); }
    void at(double t) { timed(t, "a los ", " segundos", "en el segundo ", ""); }
    void since(double t) { timed(t, "desde los ", " segundos", "desde el segundo ", ""); }
    void timed(double t, const char* before, const char* after, const char* beforeOne, const char* afterOne)
    {
        const std::string text = number(t, 2);
        const bool one = text == "1";
        put(one ? beforeOne : before);
        out_ += text;
        put(one ? afterOne : after);
    }
    void speed(int V)
    {
        out_ += platform::doubleText(std::abs(V) / 10.0, marks_);
        put(" por segundo");
    }

    const platform::NumberMarks& marks_;
    std::string out_;
};

} // namespace

std::string sceneDescription(const DrawnScene& scene, const platform::NumberMarks& marks)
{
    Teller teller(marks);
    teller.description(scene);
    return teller.take();
}

std::string startAnnouncement(const DrawnScene& scene, const platform::NumberMarks& marks)
{
    Teller teller(marks);
    teller.start(scene);
    return teller.take();
}

std::string endAnnouncement(const DrawnScene& scene, const platform::NumberMarks& marks)
{
    Teller teller(marks);
    teller.end(scene);
    return teller.take();
}

std::string refusalAnnouncement(const sim::Parameters& values, const platform::NumberMarks& marks)
{
    Teller teller(marks);
    teller.refusal(values);
    return teller.take();
}

} // namespace behaviour
