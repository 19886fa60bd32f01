// The drifting field's stored fields and its runtime object.
#include "objects3d/DS_3D_in_2D_array_Constructor.h"

#include "objects3d/DS_3D_in_2D_array.h"
#include "parameters/ParamFields.h"

DS_3D_in_2D_array_Constructor::DS_3D_in_2D_array_Constructor(const DS_3D_in_2D_array_Constructor& other)
    : DescribedClass<DS_3D_in_2D_array_Constructor, DS_ABObj_Constructor>(other),
      meshFile(other.meshFile),
      textureFile(other.textureFile),
      count(other.count) {
  // The drift settings are copied value by value; runtimeObject stays null in the copy.
  drift.size.SetValueQuietly(other.drift.size.Value());
  drift.speed.SetValueQuietly(other.drift.speed.Value());
  drift.sway.SetValueQuietly(other.drift.sway.Value());
  drift.changeRate.SetValueQuietly(other.drift.changeRate.Value());
  drift.spinSpeed.SetValueQuietly(other.drift.spinSpeed.Value());
  // Direction goes through SetDirection, so whatever it updates besides the direction is set in
  // the copy too.
  drift.SetDirection(other.drift.direction);
}

void DS_3D_in_2D_array_Constructor::Describe(FieldVisitor& fields) {
  using parameters::Assign;
  document::DescribeWithBase(
      fields, document::BaseOrder::OwnFieldsFirst,
      [&] {
        fields.String("name", name);  // the constructor part read last sets it again
        parameters::DescribeParam(fields, "count", count, Assign::Direct);
        fields.FileData("meshFile", meshFile);
        fields.FileData("textureFile", textureFile);
        parameters::DescribeParam(fields, "size", drift.size, Assign::Direct);
        parameters::DescribeParam(fields, "speed", drift.speed, Assign::Direct);
        parameters::DescribeParam(fields, "sway", drift.sway, Assign::Direct);
        parameters::DescribeParam(fields, "changeRate", drift.changeRate, Assign::Direct);
        parameters::DescribeParam(fields, "spinSpeed", drift.spinSpeed, Assign::Direct);
        // Direction is stored unsigned: it is converted to write it and back to signed after
        // reading, so -1 round-trips through 4294967295. SetDirection runs only when reading.
        auto direction = static_cast<std::uint32_t>(drift.direction);
        fields.UInt("direction", direction);
        if (fields.Reading()) drift.SetDirection(static_cast<std::int32_t>(direction));
      },
      DS_ABObj_Constructor::kPart, [&] { DescribeConstructorFields(fields); });
}

std::shared_ptr<DS_ABObj> DS_3D_in_2D_array_Constructor::CreateObject() {
  // The runtime object is built on a copy, so later edits to this constructor do not reach it.
  return std::make_shared<DS_3D_in_2D_array>(std::make_unique<DS_3D_in_2D_array_Constructor>(*this));
}
