/*
 * Copies a display object in two steps: makeLike builds a fresh object of the same kind, then
 * copyPicture carries over the name and the look that the kinds have in common. Null from the
 * first step ends the copy.
 */
#include "game/ui/picture_copy.h"

#include "runtime/core/library.h"
#include "runtime/core/runtime.h"
#include "runtime/core/shape.h"
#include "runtime/core/text_field.h"

namespace game {

namespace {

std::shared_ptr<rt::DisplayObject> makeLike(const rt::DisplayObject& picture, rt::Library* library) {
  if (dynamic_cast<const rt::MovieClip*>(&picture)) {
    const std::string symbol = picture.className();
    // Looking the symbol up first turns a clip from elsewhere into null, so create is reached only
    // with a name the library holds.
    if (!library || !library->symbol(symbol)) return nullptr;
    return library->create(symbol);
  }
  if (const auto* shape = dynamic_cast<const rt::Shape*>(&picture)) {
    auto copy = std::make_shared<rt::Shape>();
    copy->graphics() = shape->graphics();
    return copy;
  }
  if (const auto* text = dynamic_cast<const rt::TextField*>(&picture)) {
    auto copy = std::make_shared<rt::TextField>();
    copy->setText(text->text());
    copy->setFormat(text->format());
    copy->setBox(text->boxWidth(), text->boxHeight());
    return copy;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<rt::DisplayObject> copyPicture(const rt::DisplayObject& picture, rt::Library* library) {
  auto copy = makeLike(picture, library);
  if (!copy) return nullptr;
  // An object that came with a runtime keeps it; otherwise it takes the picture's.
  if (!copy->runtime()) copy->setRuntime(picture.runtime());
  copy->setName(picture.name());
  copy->setScaleX(picture.scaleX());
  copy->setScaleY(picture.scaleY());
  copy->setRotation(picture.rotation());
  copy->setAlpha(picture.alpha());
  copy->setVisible(picture.visible());
  copy->setMouseEnabled(picture.mouseEnabled());
  return copy;
}

}  // namespace game
