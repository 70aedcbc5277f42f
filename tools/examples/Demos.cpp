#include "tools/examples/Demos.h"

#include <cmath>
#include <numbers>

namespace vortalis {

namespace {

constexpr double kPi = std::numbers::pi;

// Twelve-fold bilateral petals: five nested loops, gold at the rim to crimson inside.
void Rosette(DesignBuilder& d) {
  d.Background(FromRgb(12, 14, 38));
  const Color rim = FromRgb(255, 206, 84), heart = FromRgb(214, 32, 88);
  for (int ring = 0; ring < 5; ++ring) {
    const double outer = 2700 - ring * 470;
    d.Use(Stroke{12, Blend(rim, heart, ring / 4.0), true});
    d.Break();
    for (int i = 0; i <= 24; ++i) {
      const double t = i / 24.0;
      d.Polar(outer * (0.32 + 0.68 * std::sin(kPi * t)), -90 + 30 * t);
    }
  }
}

// Seven turned arms, no mirror: each a spiral from cyan at the hub to violet at the tip.
void Pinwheel(DesignBuilder& d) {
  d.Background(FromRgb(8, 8, 16));
  const Color hub = FromRgb(64, 232, 255), tip = FromRgb(150, 60, 255);
  for (int arm = 0; arm < 3; ++arm) {
    d.Break();
    for (int i = 0; i <= 60; ++i) {
      const double t = i / 60.0;
      d.Use(Stroke{7, Blend(hub, tip, t), false});
      d.Polar(120 + 2650 * t, arm * 12 + 210 * t * (1 - 0.35 * t));
    }
  }
}

// Dots only: a sunflower spiral of three-fold dots inside two rings of 99.
void Starfield(DesignBuilder& d) {
  d.Background(FromRgb(6, 10, 32));
  const Color gold = FromRgb(255, 150, 0), rose = FromRgb(255, 40, 140),
              sky = FromRgb(40, 190, 255);
  for (int k = 1; k <= 1400; ++k) {
    const double r = 72 * std::sqrt(static_cast<double>(k)), t = r / 2700;
    d.Use(Stroke{3, t < 0.5 ? Blend(gold, rose, 2 * t) : Blend(rose, sky, 2 * t - 1), false});
    d.Dot(r, k * 137.508);
  }
  d.Use(Stroke{99, FromRgb(120, 160, 255), false});
  d.Dot(2800, 0);
  d.Use(Stroke{99, FromRgb(255, 255, 255), true});
  d.Dot(2880, 1.2);
}

// Rings of 6, 12, 24, 48 and 96 parts, each its own stroke, broken apart from the others.
void Mandala(DesignBuilder& d) {
  d.Background(FromRgb(20, 6, 24));
  struct Ring {
    int parts;
    double inner, outer;
    Color color;
  };
  const Ring rings[] = {{6, 0, 700, FromRgb(255, 236, 150)},
                        {12, 700, 1250, FromRgb(255, 150, 60)},
                        {24, 1250, 1800, FromRgb(240, 70, 110)},
                        {48, 1800, 2350, FromRgb(170, 80, 220)},
                        {96, 2350, 2800, FromRgb(90, 140, 255)}};
  for (const Ring& ring : rings) {
    d.Use(Stroke{ring.parts, ring.color, true});
    d.Break();
    const double sector = 360.0 / ring.parts;
    const int steps = 8;
    for (int i = 0; i <= steps; ++i) {
      const double t = i / static_cast<double>(steps);
      const double bulge = std::sin(kPi * t);
      d.Polar(ring.inner + (ring.outer - ring.inner) * bulge, -90 + sector / 2 * t);
    }
  }
}

// Ninety-nine mirrored parts of two zigzags: their crossings weave a lace on ivory.
void Lace(DesignBuilder& d) {
  d.Background(FromRgb(250, 245, 230));
  d.Use(Stroke{99, FromRgb(0, 120, 128), true});
  for (int i = 0; i <= 6; ++i) d.Polar(i % 2 ? 2750 : 1900, -90 + i * 4.5);
  d.Use(Stroke{99, FromRgb(24, 50, 120), true});
  d.Break();
  for (int i = 0; i <= 2; ++i) d.Polar(i % 2 ? 1850 : 1050, -90 + i * 7.0);
  d.Use(Stroke{99, FromRgb(150, 40, 60), true});
  d.Break();
  for (int i = 0; i <= 2; ++i) d.Polar(i % 2 ? 950 : 450, -90 + i * 9.0);
}

// Dashes that lengthen outwards, each followed by a lone dot, on seven turned arms.
void Comet(DesignBuilder& d) {
  d.Background(FromRgb(4, 2, 12));
  const Color head = FromRgb(255, 250, 200), tail = FromRgb(255, 60, 40);
  for (int i = 0; i < 48; ++i) {
    const double t = i / 48.0, dash = 0.006 + 0.014 * t;
    d.Use(Stroke{7, Blend(head, tail, t), false});
    d.Break();
    d.Polar(200 + 2650 * t, 170 * t);
    d.Polar(200 + 2650 * (t + dash), 170 * (t + dash));
    d.Tint(FromRgb(255, 210, 90));
    d.Dot(200 + 2650 * (t + dash + 0.005), 170 * (t + dash + 0.005) + 3);
  }
}

// Eight stems with a flower on each tip; each flower carries a ring of dots at its own tip.
void Bouquet(DesignBuilder& d) {
  d.Background(FromRgb(10, 30, 20));
  d.Use(Stroke{8, FromRgb(90, 190, 90), true});
  for (int i = 0; i <= 10; ++i) {
    const double t = i / 10.0;
    d.Polar(250 + 1700 * t, -90 + 9 * std::sin(kPi * t));
  }
  const int tip = d.Count();
  d.Tint(FromRgb(60, 140, 70));
  d.Break();
  d.Polar(900, -90);
  d.Polar(1300, -76);

  const int flower = d.HangPiece(0, tip, 0.26f);
  d.Use(Stroke{6, FromRgb(255, 120, 170), true});
  for (int i = 0; i <= 12; ++i) {
    const double t = i / 12.0;
    d.Polar(300 + 2200 * std::sin(kPi * t), -90 + 30 * t);
  }
  d.Use(Stroke{6, FromRgb(255, 230, 120), false});
  d.Dot(0, 0);
  d.Use(Stroke{6, FromRgb(255, 200, 220), true});
  d.Break();
  d.Polar(2600, -90);
  const int bud = d.Count();

  d.HangPiece(flower, bud, 0.22f);
  d.Use(Stroke{12, FromRgb(255, 255, 255), false});
  d.Dot(1800, 0);
  d.Use(Stroke{12, FromRgb(255, 170, 200), false});
  d.Dot(900, 15);
  d.Continue(0);
}

}  // namespace

const std::vector<Demo>& Demos() {
  static const std::vector<Demo> kDemos = {
      {"rosette", Rosette}, {"pinwheel", Pinwheel}, {"starfield", Starfield}, {"mandala", Mandala},
      {"lace", Lace},       {"comet", Comet},       {"bouquet", Bouquet}};
  return kDemos;
}

}  // namespace vortalis
