// Drawing allocates nothing: a full redraw of a large design, pieces included, is counted by a
// global operator new that counts only while asked to.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "core/DesignStore.h"
#include "core/PixelImage.h"
#include "core/PixelSurface.h"
#include "core/Renderer.h"

namespace {
// Atomic because the operators below serve the whole program, so any thread may come through them.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) {
  if (counting) ++allocations;
  // malloc(0) may return null, which would look like a failure, so at least one byte is requested.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
// Memory from the operators above comes from malloc, so each form of delete here has to hand it to
// free.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace vortalis {
namespace {

// `work` is already wrapped in its std::function when counting starts, so the wrapper's own
// allocation is left out.
long AllocationsDuring(const std::function<void()>& work) {
  allocations = 0;
  counting = true;
  work();
  counting = false;
  return allocations;
}

// Shows that the replaced operator is really in use; otherwise the zeros expected below would
// prove nothing.
TEST(RendererAllocation, TheCounterSeesAnAllocation) {
  std::vector<int> numbers;
  EXPECT_EQ(AllocationsDuring([&] { numbers.resize(100); }), 1);
}

TEST(RendererAllocation, ALargeRedrawWithAPieceAllocatesNothing) {
  auto store = std::make_unique<DesignStore>();
  for (int i = 1; i <= 500; ++i) {
    store->PointX[0][i] = static_cast<float>((i * 37) % 5000 - 2500);
    store->PointY[0][i] = static_cast<float>((i * 91) % 5000 - 2500);
    store->PointRepeats[0][i] = 99;
    store->Bilateral[0][i] = kTrue;
    store->PointColor[0][i] = 0x030507 * i;
  }
  store->LayerCount[0] = 500;
  for (int j = 1; j <= 20; ++j) {
    store->PointX[1][j] = static_cast<float>(j * 40 - 400);
    store->PointY[1][j] = static_cast<float>(j * 13);
    store->PointRepeats[1][j] = 3;
    store->Bilateral[1][j] = j % 2 == 0 ? kTrue : kFalse;
  }
  store->LayerCount[1] = 20;
  store->LayerScale[1] = 0.3f;
  store->PointLink[0][250] = 1;
  store->NoConnect[0][100] = kTrue;  // point 101 is a dot

  // Image, surface and renderer are built before counting, so only the drawing itself is measured.
  PixelImage image(379, 379);
  PixelSurface surface(image.Buffer());
  Renderer renderer(*store, surface);
  surface.Clear(0);
  EXPECT_EQ(AllocationsDuring([&] { renderer.DrawDesign(DrawMode::Final); }), 0);
  // Each of the 500 points has 99 parts, doubled by mirroring: 99,000 strokes. The 198 copies of
  // point 250 each carry the piece, whose 20 points of 3 parts, ten of them mirrored, make 90
  // strokes: 17,820 more, 116,820 in all.
  EXPECT_EQ(renderer.StrokesDrawn(), 500u * 198 + 198u * (20 * 3 + 10 * 3));
  EXPECT_EQ(AllocationsDuring([&] { renderer.DrawDesignPoint(400, DrawMode::Preview); }), 0);
}

}  // namespace
}  // namespace vortalis
