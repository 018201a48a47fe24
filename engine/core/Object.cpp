/*
 * Keeps a tree of scene nodes and derives world transforms and active state from the ancestors.
 * World values are computed on each call by walking up the _parent links, while _activeInHierarchy
 * is cached and pushed down by RefreshActive. Waking and enabling components is left to the World,
 * through ComponentAttached and RefreshLive. The order of a parent's _children, or of the World's
 * _roots, is the sibling order.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Before Awake only the flag is stored; World::Activate calls RefreshLive after Awake, which
  // reads it then.
  if (_object && _awoken) _object->_world->RefreshLive(this);
}

bool Component::IsActiveAndEnabled() const {
  return _enabled && _object && _object->ActiveInHierarchy() && !_destroyed;
}

Object::Object(World* world, std::string name) : _world(world), _name(std::move(name)) {}

Object::~Object() {
  // A child's destructor does not touch its parent's list, so the loop is undisturbed. This
  // object's components are freed after the body, hence after its children.
  for (Object* child : _children) delete child;
  _children.clear();
}

void Object::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshActive(_parent ? _parent->_activeInHierarchy : true);
}

void Object::RefreshActive(bool parentActive) {
  bool now = parentActive && _activeSelf;
  // Children depend on this object only through _activeInHierarchy, so an unchanged value ends the
  // walk: switching off a child of an inactive parent reaches no component.
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  // An object's own components hear of the change before its children do, both ways.
  for (auto& c : _components) _world->RefreshLive(c.get());
  for (Object* child : _children) child->RefreshActive(now);
}

void Object::MarkDead() {
  *_alive = false;
  for (Object* child : _children) child->MarkDead();
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
  if (parent == _parent || parent == this) return;
  for (Object* p = parent; p; p = p->_parent)
    if (p == this) return;  // would make a cycle
  // World values must be read while the old parent is still linked, since they are computed
  // through _parent.
  Vec3 wp{};
  float wr = 0;
  Vec3 ws{};
  if (worldPositionStays) {
    wp = Position();
    wr = Rotation();
    ws = LossyScale();
  }
  auto& from = _parent ? _parent->_children : _world->_roots;
  from.erase(std::remove(from.begin(), from.end(), this), from.end());
  _parent = parent;
  auto& to = _parent ? _parent->_children : _world->_roots;
  to.push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    // World scale 2 under a parent of world scale 4 gives local scale 0.5. An axis on which the
    // parent's scale is 0 takes the world scale undivided.
    Vec3 ps = _parent ? _parent->LossyScale() : Vec3{1, 1, 1};
    localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                  ps.z != 0 ? ws.z / ps.z : ws.z};
  }
  RefreshActive(_parent ? _parent->_activeInHierarchy : true);
}

int Object::SiblingIndex() const {
  const auto& list = _parent ? _parent->_children : _world->_roots;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : int(it - list.begin());
}

void Object::SetAsLastSibling() {
  auto& list = _parent ? _parent->_children : _world->_roots;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.push_back(this);
}

void Object::SetAsFirstSibling() {
  auto& list = _parent ? _parent->_children : _world->_roots;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.insert(list.begin(), this);
}

Object* Object::FindChild(std::string_view name) const {
  for (Object* c : _children)
    if (c->_name == name) return c;
  return nullptr;
}

Object* Object::FindDescendant(std::string_view name) {
  if (_name == name) return this;
  for (Object* c : _children)
    if (Object* f = c->FindDescendant(name)) return f;
  return nullptr;
}

void Object::Affine(float m[6]) const {
  float rad = localRotation * kDeg2Rad;
  float c = std::cos(rad), s = std::sin(rad);
  float l[6] = {c * localScale.x, -s * localScale.y, s * localScale.x,
                c * localScale.y, localPosition.x,   localPosition.y};
  if (!_parent) {
    for (int i = 0; i < 6; ++i) m[i] = l[i];
    return;
  }
  // Parent matrix times local matrix. With the parent at (10, 0) turned 90 degrees, p is about {0,
  // -1, 1, 0, 10, 0}, so a child at local (1, 0) gets m4 = 10 and m5 = 1.
  float p[6];
  _parent->Affine(p);
  m[0] = p[0] * l[0] + p[1] * l[2];
  m[1] = p[0] * l[1] + p[1] * l[3];
  m[2] = p[2] * l[0] + p[3] * l[2];
  m[3] = p[2] * l[1] + p[3] * l[3];
  m[4] = p[0] * l[4] + p[1] * l[5] + p[4];
  m[5] = p[2] * l[4] + p[3] * l[5] + p[5];
}

Vec3 Object::TransformPoint(Vec3 local) const {
  float m[6];
  Affine(m);
  float z = local.z;
  for (const Object* o = this; o; o = o->_parent) z += o->localPosition.z;
  return {m[0] * local.x + m[1] * local.y + m[4], m[2] * local.x + m[3] * local.y + m[5], z};
}

Vec3 Object::InverseTransformPoint(Vec3 world) const {
  float m[6];
  Affine(m);
  float det = m[0] * m[3] - m[1] * m[2];
  float z = world.z;
  for (const Object* o = this; o; o = o->_parent) z -= o->localPosition.z;
  // A zero x or y scale anywhere up the chain leaves no inverse, so x and y come back as 0.
  if (det == 0) return {0, 0, z};
  float dx = world.x - m[4], dy = world.y - m[5];
  return {(m[3] * dx - m[1] * dy) / det, (-m[2] * dx + m[0] * dy) / det, z};
}

Vec3 Object::Position() const {
  if (!_parent) return localPosition;
  return _parent->TransformPoint(localPosition);
}

void Object::SetPosition(Vec3 world) {
  localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

float Object::Rotation() const {
  float r = localRotation;
  for (const Object* o = _parent; o; o = o->_parent) r += o->localRotation;
  return r;
}

void Object::SetRotation(float worldDegrees) {
  localRotation = worldDegrees - (_parent ? _parent->Rotation() : 0.0f);
}

Vec3 Object::LossyScale() const {
  Vec3 s = localScale;
  // A product per axis that ignores rotation, so under a turned parent with uneven scale it
  // differs from what Affine does to points.
  for (const Object* o = _parent; o; o = o->_parent) {
    s.x *= o->localScale.x;
    s.y *= o->localScale.y;
    s.z *= o->localScale.z;
  }
  return s;
}

void Object::MarkDontDestroyOnLoad() {
  Object* root = this;
  while (root->_parent) root = root->_parent;
  root->_dontDestroyOnLoad = true;
}

void Object::AttachComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Owner and list entry come first because ComponentAttached may run Awake before it returns.
  c->_object = this;
  _components.push_back(std::move(component));
  _world->ComponentAttached(c);
}

}  // namespace engine
