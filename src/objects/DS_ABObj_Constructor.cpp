// The constructor base's stored part.
#include "objects/DS_ABObj_Constructor.h"

void DS_ABObj_Constructor::DescribeConstructorFields(FieldVisitor& fields) {
  fields.String("name", name);
}
