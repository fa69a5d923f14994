// The about box's page (HTML resource 15203): markup with the placeholders
// the about box replaces before showing it.
#include "platform/markup/ResourceManager.h"
#include "resources/resource.h"

namespace {

const char* const g_szAboutPage = R"xaml(<Page xmlns="http://schemas.microsoft.com/winfx/2006/xaml/presentation">
<Grid>
  <Grid.RowDefinitions>
    <RowDefinition Height="Auto"/>
    <RowDefinition/>
  </Grid.RowDefinitions>
  <Border Grid.Row="0" BorderBrush="White" BorderThickness="0,0,0,1">
    <Border.Background>
      <LinearGradientBrush StartPoint="0,0" EndPoint="1,0">
        <GradientStop Color="#1b5d98" Offset="0"/>
        <GradientStop Color="#3383c2" Offset="0.5"/>
        <GradientStop Color="#1b5d98" Offset="1"/>
      </LinearGradientBrush>
    </Border.Background>
    <TextBlock Margin="40,15,20,7" FontFamily="Tahoma"><Run Foreground="White" FontSize="30">%PRODUCTNAME%</Run><Run Foreground="White" FontSize="15" BaselineAlignment="Superscript">&#174;</Run></TextBlock>
  </Border>
  <Border Grid.Row="1">
    <Border.Background>
      <LinearGradientBrush StartPoint="0,0" EndPoint="0,1">
        <GradientStop Color="#699cd2" Offset="0"/>
        <GradientStop Color="#eaf3fd" Offset="1"/>
      </LinearGradientBrush>
    </Border.Background>
    <Grid Height="207">
      <Grid.ColumnDefinitions>
        <ColumnDefinition Width="412"/>
        <ColumnDefinition Width="116"/>
      </Grid.ColumnDefinitions>
      <Grid.RowDefinitions>
        <RowDefinition Height="150"/>
        <RowDefinition/>
      </Grid.RowDefinitions>
      <Border Grid.Row="0" Grid.Column="0" Width="330" HorizontalAlignment="Left" Margin="15,25,15,50"
              Background="White" BorderBrush="#16538c" BorderThickness="2" CornerRadius="2,2,4,4" Padding="8,5,8,5">
        <!-- Two lines at most each, so a long name or company ends with an ellipsis inside the box. -->
        <StackPanel>
          <TextBlock TextWrapping="Wrap" TextTrimming="CharacterEllipsis" MaxHeight="30" FontSize="12"><Run Foreground="Gray">이름: </Run><Run Foreground="Black">%USERNAME%</Run></TextBlock>
          <TextBlock TextWrapping="Wrap" TextTrimming="CharacterEllipsis" MaxHeight="30" FontSize="12"><Run Foreground="Gray">소속: </Run><Run Foreground="Black">%COMPANYNAME%</Run></TextBlock>
        </StackPanel>
      </Border>
      <TextBlock Grid.Row="0" Grid.Column="0" Margin="43,6,36,126" Foreground="White" FontSize="14">버전 %VERSION%</TextBlock>
      <StackPanel Grid.Row="0" Grid.Column="0" Grid.RowSpan="2" Margin="43,101,36,0">
        <TextBlock Foreground="White" FontSize="14">%CONTACTMAIL%</TextBlock>
        <TextBlock Foreground="White" FontSize="14">%HOMEPAGE%</TextBlock>
      </StackPanel>
      <TextBlock Grid.Row="0" Grid.Column="0" Grid.RowSpan="2" Margin="41,149,0,13" Foreground="#777777" FontSize="11" FontFamily="Tahoma"
                 >All rights reserved. This program is protected by copyright<LineBreak/>law. Copying or distributing it, or any portion of it,<LineBreak/>without permission of NorvaleIT is prohibited.</TextBlock>
      <TextBlock Grid.Row="1" Grid.Column="0" Margin="41,42,0,0" Foreground="#777777" FontSize="11">%ETCINFO%</TextBlock>
    </Grid>
  </Border>
</Grid>
</Page>
)xaml";

// The constructor runs during static initialization and enters the page under its resource ID,
// with no call from elsewhere. Because this namespace is unnamed, other sources cannot refer to
// the object; linked from a static library, the object file has to be kept explicitly.
const CHtmlResourceRegistration g_regAboutPage(IDR_HTML_ABOUT, g_szAboutPage);

} // namespace
