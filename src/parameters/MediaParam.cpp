// Observer list and change notification of every parameter.
#include "parameters/MediaParam.h"

#include <algorithm>

#include "parameters/MediaControl.h"

MediaParam::~MediaParam() {
  DetachAll();
}

void MediaParam::ChooseValue(void*, MediaControl*) {}

void MediaParam::AddObserver(MediaControl* observer) {
  observers_.push_back(observer);
}

void MediaParam::RemoveObserver(MediaControl* observer) {
  std::erase(observers_, observer);
}

void MediaParam::NotifyChanged(MediaControl* source) {
  // By index: an observer may add or remove observers while it is being told.
  for (std::size_t i = 0; i < observers_.size(); ++i) {
    MediaControl* observer = observers_[i];
    if (observer != source) observer->OnParamChanged(source);
  }
}

void MediaParam::DetachAll() {
  std::vector<MediaControl*> observers;
  observers.swap(observers_);
  for (MediaControl* observer : observers) observer->Detach();
}
