#pragma once
// A SpriteMask limits the renderers that interact with masks (SpriteRenderer::maskInteraction).
// SDL's renderer has no stencil, so a mask clips to its world rectangle: the bounds of its sprite
// at its object's position and scale (rotation ignored). It draws nothing itself.
//
// Which mask a renderer uses: the nearest one to it in the tree. Starting at the renderer's own
// object and going up one ancestor at a time, the first level whose subtree (that object and
// everything below it) holds an enabled, active SpriteMask gives the mask; among several in that
// subtree the one closest below that level wins, then the first enabled. So a mask beside the
// picture under the same parent (an enemy's "_skin" and "_mask"), or anywhere inside the
// renderer's SortingGroup, applies; a mask in another branch of the scene does not.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

class Object;

class SpriteMask : public Component {
 public:
  SpriteRef sprite;

  // The clipping rectangle in world units (empty without a sprite).
  Rect WorldRect() const;

  // The mask that applies to renderers on `object`, or null (see above).
  static const SpriteMask* FindFor(const Object* object);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~SpriteMask() override;
  bool WantsUpdate() const override { return false; }

 private:
  void Leave();
  bool _registered = false;
};

}  // namespace engine
