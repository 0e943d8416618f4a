/*
 * Adds the practice range and guided training components to the shared type registry in a single
 * call.
 */
#include "training/TrainingTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "training/TargetRange.h"
#include "training/TrainingLessons.h"

void registerTrainingTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::instance();
    r.add<training::TargetRange>();
    r.add<training::TrainingLessons>();
}
