// The plotting order: every path once, and each one next because one of its ends is the nearest
// to where the pen is, checked against a search of all the paths left, on spread, crowded and
// coinciding ends.
#include "tools/PenOrder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace vortalis {
namespace {

double Distance(PenPoint a, PenPoint b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

struct OrderCase {
  const char* name;
  std::vector<PathEnds> (*make)(std::mt19937&);
};
void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<PathEnds> Spread(std::mt19937& random) {
  std::uniform_real_distribution<float> anywhere(-60, 5860);
  std::vector<PathEnds> paths(3000);
  for (PathEnds& p : paths)
    p = {{anywhere(random), anywhere(random)}, {anywhere(random), anywhere(random)}};
  return paths;
}

// Most ends within a hair of a few points, as a tiny piece's copies are, some exactly on them,
// and dots among them.
std::vector<PathEnds> Crowded(std::mt19937& random) {
  std::uniform_real_distribution<float> anywhere(0, 5805), hair(-0.01f, 0.01f);
  std::uniform_int_distribution<int> which(0, 4);
  PenPoint centres[5];
  for (PenPoint& c : centres) c = {anywhere(random), anywhere(random)};
  std::vector<PathEnds> paths(3000);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const PenPoint a = centres[which(random)], b = centres[which(random)];
    if (i % 3 == 0) {
      paths[i] = {a, a};
    } else if (i % 3 == 1) {
      paths[i] = {{a.x + hair(random), a.y + hair(random)}, b};
    } else {
      paths[i] = {a, {b.x + hair(random), b.y}};
    }
  }
  return paths;
}

class PenOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(PenOrderTest, VisitsEveryPathOnceEachTimeByTheNearestEndLeft) {
  std::mt19937 random(17);
  const std::vector<PathEnds> paths = GetParam().make(random);
  const PenPoint home{0, 0};
  const std::vector<PathVisit> order = NearestEndOrder(paths, home);
  ASSERT_EQ(order.size(), paths.size());

  std::vector<bool> drawn(paths.size(), false);
  PenPoint pen = home;
  double travel = 0;
  for (const PathVisit& visit : order) {
    ASSERT_LT(visit.path, paths.size());
    ASSERT_FALSE(drawn[visit.path]) << "a path visited twice";
    const PathEnds& chosen = paths[visit.path];
    const double taken = Distance(pen, visit.reversed ? chosen.end : chosen.start);
    double nearest = INFINITY;
    for (std::size_t i = 0; i < paths.size(); ++i) {
      if (drawn[i]) continue;
      nearest = std::min({nearest, Distance(pen, paths[i].start), Distance(pen, paths[i].end)});
    }
    ASSERT_EQ(taken, nearest) << "a nearer end was left for later";
    travel += taken;
    drawn[visit.path] = true;
    pen = visit.reversed ? chosen.start : chosen.end;
  }
  EXPECT_NEAR(PenUpTravel(paths, order, home), travel, 1e-6 * (1 + travel));
}

INSTANTIATE_TEST_SUITE_P(Ends, PenOrderTest,
                         ::testing::Values(OrderCase{"Spread", Spread},
                                           OrderCase{"Crowded", Crowded}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PenOrder, NoPathsNoOrder) {
  EXPECT_TRUE(NearestEndOrder({}, {0, 0}).empty());
}

}  // namespace
}  // namespace vortalis
