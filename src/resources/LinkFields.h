// Describing a link as a stored field: its name and stamp, taken over quietly (the owner
// decides whether to react). An empty stored name empties the link: it then names the
// program's own resources.
#pragma once

#include "document/FieldVisitor.h"
#include "resources/DS_FileLink3.h"

namespace resources {

inline void DescribeLink(FieldVisitor& fields, const char* name, DS_FileLink3& link) {
  LinkKey key = link.Key();
  fields.BeginGroup(name);
  fields.String("name", key.name, FieldVisitor::EmptyText::Replaces);
  fields.Int64("stamp", key.stamp);
  fields.EndGroup();
  if (fields.Reading()) link.SetKeyQuietly(key);
}

}  // namespace resources
