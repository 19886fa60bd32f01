// What may compute a frame's transform in place of its local matrix (the 3D objects' animators).
#pragma once

class DS_Frame;

class DS_AnimationBase {
 public:
  virtual ~DS_AnimationBase() = default;
  // Sets the frame's combined matrix.
  virtual void Animate(DS_Frame& frame) = 0;
  virtual void SetTime(float value) { time = value; }

  float time = 0;
};
