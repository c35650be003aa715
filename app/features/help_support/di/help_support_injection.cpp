#include "core/di/service_registry.h"
#include "features/help_support/data/datasources/help_content_source.h"
#include "features/help_support/data/repositories/help_support_repository_impl.h"
#include "features/help_support/presentation/cubits/help_support_cubit.h"
#include "features/help_support/presentation/cubits/user_guide_cubit.h"
#include "features/help_support/presentation/cubits/video_tutorials_cubit.h"

// The help pages make their own state holders (as the factories below do) and drop them when
// they close; every lookup makes new objects.
void configureHelpSupportDI()
{
    auto &registry = ServiceRegistry::instance();
    registry.registerFactory<HelpContentSource>(
        [] { return std::make_shared<HelpContentSource>(); });
    registry.registerFactory<HelpSupportRepository>(
        [] { return std::make_shared<HelpSupportRepositoryImpl>(sl<HelpContentSource>()); });
    registry.registerFactory<HelpSupportCubit>(
        [] { return std::make_shared<HelpSupportCubit>(sl<HelpSupportRepository>()); });
    registry.registerFactory<UserGuideCubit>(
        [] { return std::make_shared<UserGuideCubit>(sl<HelpSupportRepository>()); });
    registry.registerFactory<VideoTutorialsCubit>(
        [] { return std::make_shared<VideoTutorialsCubit>(sl<HelpSupportRepository>()); });
}
