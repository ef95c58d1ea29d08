/*
 * Builds the run's overlay and fills it with tiles once it is on the stage and the app-info
 * resources are ready. Either condition can be met last, so both the manager's ready hook and the
 * added-to-stage handler lead to initCrosspromos, and laidOut_ keeps the layout to a single pass.
 * The clip sits in a slot of the runtime, which getInstance fills and existing only reads. The
 * buttons are wired and anchored at construction, independently of the tiles.
 */
#include "game/ui/cross_promo.h"

#include <string>

#include "game/controller/auto_resize.h"
#include "game/controller/external_res_manager.h"
#include "game/controller/screen_solution.h"
#include "game/core/clip_self.h"
#include "game/ui/cross_promo_tile.h"
#include "game/ui/picture_copy.h"
#include "game/vo/game_data.h"
#include "runtime/core/error.h"
#include "runtime/core/event_types.h"
#include "runtime/core/library.h"
#include "runtime/core/runtime.h"

namespace game {

namespace {

constexpr const char kTag[] = "[CrossPromo] ";

// Holds the run's overlay.
struct CrossPromoSlot {
  explicit CrossPromoSlot(rt::Runtime&) {}
  std::shared_ptr<CrossPromo> clip;
};

// Two designs alternate down the column: "TPL_CP1" at even positions.
std::string tileClassAt(int position) { return position % 2 == 0 ? "TPL_CP1" : "TPL_CP2"; }

}  // namespace

CrossPromo::CrossPromo() = default;
CrossPromo::~CrossPromo() = default;

std::shared_ptr<CrossPromo> CrossPromo::getInstance() {
  auto& slot = GameData::instance<CrossPromoSlot>();
  if (slot.clip) return slot.clip;
  auto clip = GameData::runtime().library().createAs<CrossPromo>("CrossPromo");
  if (!clip) throw rt::Error("the asset library's \"CrossPromo\" is not bound to its class");
  clip->setName("crossPromo");  // for the driver's paths
  slot.clip = clip;
  // The slot owns the clip; a strong pointer in the hook would let the manager extend its life.
  std::weak_ptr<CrossPromo> weak = clip;
  ExternalResManager::getInstance().setResourcesReadyHook([weak] {
    // Off the tree it waits until it is put on the stage.
    if (auto promo = weak.lock(); promo && promo->onStage()) promo->initCrosspromos();
  });
  return clip;
}

// An overlay not made yet gives null from an empty slot; no clip is created here.
std::shared_ptr<CrossPromo> CrossPromo::existing(rt::Runtime& runtime) { return runtime.get<CrossPromoSlot>().clip; }

void CrossPromo::constructed() {
  setVisible(false);
  const auto self = selfOf(this);
  // Nothing shows these two again; their pages are reached through them only.
  if (auto bt = parentButton()) {
    bt->setVisible(false);
    bt->setButtonMode(true);
    bt->listen(rt::ev::kClick, self, &CrossPromo::onParent);
  }
  if (auto bt = moreButton()) {
    bt->setVisible(false);
    bt->setButtonMode(true);
    bt->listen(rt::ev::kClick, self, &CrossPromo::onMore);
  }
  // The second argument is a height in the 1080-high design: 0 for its top edge, 1080 for its
  // bottom. A missing button arrives as null and is only logged.
  anchor(parentButton(), 0);
  anchor(videoButton(), 0);
  anchor(moreButton(), 1080);
  tileLayer_ = runtime()->make<rt::Sprite>();
  tileLayer_->setName("tileLayer");
  addChild(tileLayer_);
  listen(rt::ev::kAddedToStage, self, &CrossPromo::onAddedToStage);
}

void CrossPromo::anchor(const std::shared_ptr<rt::MovieClip>& button, double referenceY) {
  if (!button) {
    runtime()->log(std::string(kTag) + "a button of the overlay is missing");
    return;
  }
  // Kept at their design distance from the right-hand corner, scaled.
  auto a = AutoResize::create(button);
  a->setXPolicy(AutoResize::TYPE_RELATIVE, 1920);
  a->setYPolicy(AutoResize::TYPE_RELATIVE, referenceY);
  // Kept in the overlay so that the anchors stay alive as long as it does.
  anchors_.push_back(std::move(a));
}

void CrossPromo::onAddedToStage(rt::Event&) {
  // laidOut_ is tested here too, so putting the overlay back on the stage does not log a repeated
  // layout.
  if (!laidOut_ && ExternalResManager::getInstance().isResReady()) initCrosspromos();
}

void CrossPromo::onParent(rt::Event&) { ExternalResManager::getInstance().showParentCenter(); }
void CrossPromo::onMore(rt::Event&) { ExternalResManager::getInstance().showMoreApps(); }

std::vector<std::shared_ptr<CrossPromoTile>> CrossPromo::tiles() const {
  std::vector<std::shared_ptr<CrossPromoTile>> out;
  if (!tileLayer_) return out;
  // Keeps the layer's child order, which is top to bottom because initCrosspromos adds the tiles
  // that way.
  for (const auto& child : tileLayer_->children())
    if (auto tile = std::dynamic_pointer_cast<CrossPromoTile>(child)) out.push_back(std::move(tile));
  return out;
}

void CrossPromo::initCrosspromos() {
  rt::Runtime& run = *runtime();
  if (laidOut_) {
    run.log(std::string(kTag) + "the tiles are laid out already; they stay as they are");
    return;
  }
  auto& manager = ExternalResManager::getInstance();
  const CrossPromoEntries entries = manager.getCrossPromoConfig();
  // Leaves before laidOut_ is set, so a later call can still lay out the tiles. It also keeps the
  // modulo below from dividing by zero.
  if (entries.empty()) {
    run.log(std::string(kTag) + "no cross-promotion entries to show");
    return;
  }
  laidOut_ = true;
  const auto& fit = ScreenSolution::getInstance();
  const int count = fit.isPad ? kTilesOnPad : kTilesOnPhone;
  const double h = kTileSize * fit.scale;
  // The free height is split into equal gaps above, between and below the tiles: with curH 1080,
  // scale 1 and 4 tiles, (1080 - 800) / 5 = 56.
  const double gap = (fit.curH - count * h) / (count + 1);
  const auto resources = manager.resourceLibrary();
  for (int i = 0; i < count; ++i) {
    // Wraps round when there are fewer entries than tiles: 3 entries over 4 tiles are used as 0,
    // 1, 2, 0.
    const CrossPromoEntry& entry = *entries[static_cast<std::size_t>(i) % entries.size()];
    auto tile = run.library().createAs<CrossPromoTile>(tileClassAt(i));
    if (!tile) throw rt::Error("the asset library's \"" + tileClassAt(i) + "\" is not bound to its tile class");
    // Entries repeat down the column, and a picture has one parent: each
    // tile gets a copy of its own, and the resource clip keeps the original.
    std::shared_ptr<rt::DisplayObject> picture;
    if (entry.view) {
      picture = copyPicture(*entry.view, resources.get());
      // Without a copy the original serves one tile; later ones show none.
      if (!picture && entry.view->parent() == manager.resourceClip().get()) picture = entry.view;
      if (!picture)
        run.log(std::string(kTag) + "the picture \"" + entry.viewName + "\" cannot be copied; tile " +
                std::to_string(i) + " shows none");
    }
    // An original used without a copy gets the tile's holder as its parent here, so the parent
    // test above fails for a later tile with the same entry. Null leaves the holder empty.
    tile->setPicture(picture);
    tile->setInitScale(fit.scale);
    // The last term of y is half a tile, so the position is the tile's middle: with a gap of 56 at
    // scale 1, the first two tiles are at 156 and 412.
    tile->setPosition(100 * fit.scaleX, gap * (i + 1) + i * h + 100 * fit.scale);
    tile->setName("c" + std::to_string(i));
    tile->setLink(entry.link);
    tileLayer_->addChild(tile);
  }
}

void showCrossPromo(rt::Runtime& runtime) {
  // Uses existing, not getInstance, so that a call from the screen flow never creates the overlay.
  if (auto promo = CrossPromo::existing(runtime)) promo->setVisible(true);
}

void hideCrossPromo(rt::Runtime& runtime) {
  if (auto promo = CrossPromo::existing(runtime)) promo->setVisible(false);
}

}  // namespace game
