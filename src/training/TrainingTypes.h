#pragma once

// The practice range and guided training components.
void registerTrainingTypes();
